// Authentication against a real smtp-server: every method with the right and a
// wrong password, the automatic choice, and the unusable cases.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { startServer, runDriver, scratchFolder, logLines, USER, PASSWORD } from './smtp_peer.mjs';

const LOGIN = 2;
const PLAIN = 3;
const CRAM_MD5 = 4;
const NONE = 1;

const cases = [
    { name: 'AUTH LOGIN, right password', auth: LOGIN, password: PASSWORD, connected: true, used: 'LOGIN' },
    { name: 'AUTH LOGIN, wrong password', auth: LOGIN, password: 'wrong', connected: false, used: 'LOGIN' },
    { name: 'AUTH PLAIN, right password', auth: PLAIN, password: PASSWORD, connected: true, used: 'PLAIN' },
    { name: 'AUTH PLAIN, wrong password', auth: PLAIN, password: 'wrong', connected: false, used: 'PLAIN' },
    { name: 'CRAM-MD5, right password', auth: CRAM_MD5, password: PASSWORD, connected: true, used: 'CRAM-MD5' },
    { name: 'CRAM-MD5, wrong password', auth: CRAM_MD5, password: 'wrong', connected: false, used: 'CRAM-MD5' },
    { name: 'automatic picks CRAM-MD5 first', auth: 0, password: PASSWORD, connected: true, used: 'CRAM-MD5',
      methods: ['LOGIN', 'PLAIN', 'CRAM-MD5'] },
    { name: 'automatic picks PLAIN before LOGIN', auth: 0, password: PASSWORD, connected: true, used: 'PLAIN',
      methods: ['LOGIN', 'PLAIN'] },
    { name: 'automatic takes LOGIN when alone', auth: 0, password: PASSWORD, connected: true, used: 'LOGIN',
      methods: ['LOGIN'] },
    { name: 'automatic with an empty password never authenticates', auth: 0, password: '', connected: true,
      used: undefined },
    { name: 'never authenticate', auth: NONE, password: PASSWORD, connected: true, used: undefined },
];

for (const testCase of cases) {
    test(testCase.name, async () => {
        const server = await startServer({ authMethods: testCase.methods });
        try {
            const result = await runDriver('connect', {
                server: server.address, ehlo: 'client.test', user: USER,
                password: testCase.password, auth: testCase.auth, timeout: 10000,
            });
            assert.equal(result.code === 0, testCase.connected, result.stdout);
            assert.equal(result.stdout.startsWith('CONNECTED'), testCase.connected, result.stdout);
            assert.deepEqual(server.auths.map((auth) => auth.method),
                             testCase.used ? [testCase.used] : []);
            if (testCase.used)
                assert.equal(server.auths[0].accepted, testCase.connected);
        } finally {
            await server.close();
        }
    });
}

test('a server offering only DIGEST-MD5 is refused with its text', async () => {
    const server = await startServer({ authMethods: ['DIGEST-MD5'] });
    const log = join(scratchFolder(), 'session.log');
    try {
        const result = await runDriver('connect', {
            server: server.address, ehlo: 'client.test', user: USER, password: PASSWORD, auth: 0, log,
        });
        assert.equal(result.stdout.trim(), 'CONNECT FAILED');
        assert.deepEqual(server.auths, []);
        assert.equal(logLines(log).at(-1), 'Authentication type not supported.');
    } finally {
        await server.close();
    }
});

test('the session log has the EHLO reply on one line and no credentials', async () => {
    const server = await startServer();
    const log = join(scratchFolder(), 'session.log');
    try {
        const result = await runDriver('connect', {
            server: server.address, ehlo: 'client.test', user: USER, password: PASSWORD, auth: 0, log,
        });
        assert.equal(result.code, 0, result.stdout);
        const lines = logLines(log);
        assert.equal(lines[0], `Connecting to ${server.address}`);
        assert.equal(lines[1], 'Connection success!');
        assert.match(lines[2], /^Received: 220 .*ESMTP/);
        assert.equal(lines[3], 'Sent: EHLO client.test');
        assert.match(lines[4], /^Received: 250-[^<]*(<cr>250-[^<]*)*<cr>250 [^<]*$/);
        assert.ok(lines[4].includes('<cr>250 AUTH PLAIN LOGIN CRAM-MD5') ||
                  lines[4].includes('<cr>250-AUTH PLAIN LOGIN CRAM-MD5<cr>'), lines[4]);
        assert.deepEqual(lines.slice(5, 8), [
            'Authentication type: AUTH CRAM-MD5', 'Sent: AUTH CRAM-MD5', lines[7]]);
        assert.match(lines[7], /^Received: 334 [A-Za-z0-9+/=]+$/);
        assert.equal(lines[8], 'Sent: ********');
        assert.match(lines[9], /^Received: 235 /);
        assert.equal(lines[10], 'Authentication successful!');
        assert.equal(lines[11], 'Sent: QUIT');
        assert.match(lines[12], /^Received: 221 /);
        const text = lines.join('\n');
        assert.ok(!text.includes(Buffer.from(USER).toString('base64')));
        assert.ok(!text.includes('Secret#1'));
    } finally {
        await server.close();
    }
});

test('the server text names the port', async () => {
    const server = await startServer();
    try {
        const port = server.address.split(':')[1];
        for (const text of [`127.0.0.1:${port}`, `localhost:${port}`]) {
            const result = await runDriver('connect', { server: text, ehlo: 'client.test', auth: NONE });
            assert.equal(result.code, 0, `${text}: ${result.stdout}`);
        }
    } finally {
        await server.close();
    }
});

test('a refused connection fails cleanly', async () => {
    const server = await startServer();
    const address = server.address;
    await server.close();
    const log = join(scratchFolder(), 'session.log');
    const result = await runDriver('connect', { server: address, ehlo: 'client.test', auth: NONE, log });
    assert.equal(result.stdout.trim(), 'CONNECT FAILED');
    assert.equal(logLines(log).at(-1),
                 `Failed to connect to ${address}. Server or port invalid or unreachable.`);
});
