// A 1,000-address mailout from the main window to a real smtp-server that refuses
// three of the recipients: the window side is checked by the driver program, the
// server side here - with the account's one-click unsubscribe on every message.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { startServer, scratchFolder } from '../mailout/mailout_peer.mjs';

const REFUSED = ['refused1@example.test', 'refused2@example.test', 'refused3@example.test'];
const UNSUBSCRIBE_URL = 'https://lists.example.test/leave?list=spring';
const UNSUBSCRIBE_MAIL = 'leave@lists.example.test';

function addresses() {
    const list = [];
    for (let index = 1; index <= 997; ++index)
        list.push(`reader${index}@example.test`);
    list.splice(100, 0, REFUSED[0]);
    list.splice(500, 0, REFUSED[1]);
    list.push(REFUSED[2]);
    return list;
}

function runDriver(environment) {
    return new Promise((resolve, reject) => {
        const child = spawn(process.env.POSTVANE_WINDOW_DRIVER, [], {
            env: { ...process.env, XDG_RUNTIME_DIR: scratchFolder(), ...environment },
        });
        let output = '';
        child.stdout.on('data', (data) => (output += data));
        child.stderr.on('data', (data) => (output += data));
        const timer = setTimeout(() => child.kill('SIGKILL'), 240000);
        child.on('error', reject);
        child.on('close', (code) => {
            clearTimeout(timer);
            resolve({ code, output });
        });
    });
}

test('a mailout from the window reaches every accepted address once', async () => {
    const server = await startServer({ refuse: REFUSED });
    try {
        const list = addresses();
        const result = await runDriver({
            POSTVANE_TEST_SERVER: server.address,
            POSTVANE_TEST_ADDRESSES: list.join(','),
            POSTVANE_TEST_REFUSED: REFUSED.join(','),
            POSTVANE_TEST_UNSUBSCRIBE_URL: UNSUBSCRIBE_URL,
            POSTVANE_TEST_UNSUBSCRIBE_MAIL: UNSUBSCRIBE_MAIL,
        });
        assert.equal(result.code, 0, result.output);
        const received = server.received.flatMap((message) => message.to).sort();
        const expected = list.filter((address) => !REFUSED.includes(address)).sort();
        assert.deepEqual(received, expected);
        for (const message of server.received.slice(0, 5))
            assert.equal(message.parsed.subject, 'Spring news');
        for (const message of server.received) {
            const header = message.raw.toString('latin1').split('\r\n\r\n')[0].replace(/\r\n[ \t]+/g, ' ');
            assert.match(header, /^List-Unsubscribe: (.*)$/m);
            const value = header.match(/^List-Unsubscribe: (.*)$/m)[1];
            assert.ok(value.includes(`<${UNSUBSCRIBE_URL}>`), value);
            assert.ok(value.includes(`<mailto:${UNSUBSCRIBE_MAIL}>`), value);
            assert.match(header, /^List-Unsubscribe-Post: List-Unsubscribe=One-Click$/m);
        }
    } finally {
        await server.close();
    }
});
