// Encrypted mailouts of the real program in command mode against a real
// smtp-server: both scheme prefixes, certificate checks, STARTTLS policy, and
// the credentials never crossing the wire in the clear.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { writeFileSync } from 'node:fs';
import { dataFolder, scratchFolder, writeScript, runProgram, logTexts } from '../mailout/mailout_peer.mjs';
import { makeCertificates, startTlsServer, USER, PASSWORD } from './tls_peer.mjs';

let certificates;
before(() => {
    certificates = makeCertificates();
});

const SECRETS = [PASSWORD, Buffer.from(`\0${USER}\0${PASSWORD}`).toString('base64'),
                 Buffer.from(PASSWORD).toString('base64')];

async function mailout({ server, addresses = 'a@one.test', settings = {}, environment = {} }) {
    const folder = scratchFolder();
    const body = join(folder, 'body.txt');
    writeFileSync(body, 'Hello over TLS.\r\n');
    const script = writeScript(folder, [server, USER, PASSWORD, 'news@sender.test', 'Sender', addresses,
                                        'Encrypted news', 'text/plain;UTF-8', body, '']);
    const logPath = join(folder, 'run.log');
    const data = dataFolder(settings);
    const result = await runProgram([`/path:${data}`, `/cmd:${script}`, `/log:${logPath}`], 120000, environment);
    assert.equal(result.code, 0, result.stderr);
    return { ...result, log: logTexts(logPath) };
}

function assertNoSecretOnWire(peer) {
    for (const bytes of peer.wire())
        for (const secret of SECRETS)
            assert.ok(!bytes.includes(secret), 'a credential crossed the wire in the clear');
}

for (const [name, implicit, prefix] of [['STARTTLS', false, 'smtp+starttls'], ['implicit TLS', true, 'smtps']]) {
    test(`${name}: messages arrive parsed, login only after the handshake, log shows the cipher`, async () => {
        const peer = await startTlsServer({ implicit, certificate: certificates.good });
        try {
            const run = await mailout({ server: `${prefix}://localhost:${peer.port}`,
                                        addresses: 'a@one.test,b@two.test',
                                        settings: { TlsCaFile: certificates.caFile } });
            assert.equal(peer.received.length, 2, run.log.join('\n'));
            for (const message of peer.received) {
                assert.equal(message.secure, true);
                assert.equal(message.parsed.subject, 'Encrypted news');
                assert.equal(message.parsed.text.trim(), 'Hello over TLS.');
            }
            assert.deepEqual(peer.auths, [{ method: 'PLAIN', accepted: true, secure: true }]);
            assert.ok(run.log.some((line) => /^Encrypted connection: TLSv1\.[23], \S+$/.test(line)),
                      run.log.join('\n'));
            assert.ok(!run.log.join('\n').includes(PASSWORD));
            assertNoSecretOnWire(peer);
            if (!implicit) {
                const sent = peer.wire()[0].toString('latin1');
                const clear = sent.slice(0, sent.indexOf('STARTTLS\r\n') + 10);
                assert.match(clear, /^EHLO client\.test\r\nSTARTTLS\r\n$/);
            }
        } finally {
            await peer.close();
        }
    });
}

test('reconnects at MaxPerConnect resume the TLS session', async () => {
    for (const [implicit, prefix] of [[false, 'smtp+starttls'], [true, 'smtps']]) {
        const peer = await startTlsServer({ implicit, certificate: certificates.good });
        try {
            const run = await mailout({ server: `${prefix}://127.0.0.1:${peer.port}`,
                                        addresses: 'a@one.test,b@two.test,c@three.test',
                                        settings: { TlsCaFile: certificates.caFile, MaxPerConnect: 2 } });
            assert.equal(peer.received.length, 3);
            assert.equal(peer.connections.length, 3);
            // With smtp-server only a session from a full handshake was seen to be
            // resumed again, so the third connection may need a full handshake.
            const resumed = run.log.filter((line) => line === 'TLS session resumed.').length;
            assert.ok(resumed >= 1 && resumed <= 2, run.log.join('\n'));
        } finally {
            await peer.close();
        }
    }
});

test('the system trust store honours SSL_CERT_FILE', async () => {
    const peer = await startTlsServer({ implicit: true, certificate: certificates.good });
    try {
        await mailout({ server: `smtps://localhost:${peer.port}`,
                        environment: { SSL_CERT_FILE: certificates.caFile } });
        assert.equal(peer.received.length, 1);
    } finally {
        await peer.close();
    }
});

const REFUSALS = [
    { name: 'untrusted CA', certificate: 'good', trust: false,
      text: /is not trusted: unknown issuer/ },
    { name: 'wrong host name', certificate: 'otherName', trust: true,
      text: /does not match the server name: name mismatch/ },
    { name: 'expired certificate', certificate: 'expired', trust: true, text: /has expired/ },
];

for (const refusal of REFUSALS) {
    for (const [implicit, prefix] of [[false, 'smtp+starttls'], [true, 'smtps']]) {
        test(`${refusal.name} (${prefix}) is refused with its text and no AUTH`, async () => {
            const peer = await startTlsServer({ implicit, certificate: certificates[refusal.certificate] });
            try {
                const run = await mailout({ server: `${prefix}://localhost:${peer.port}`,
                                            settings: refusal.trust ? { TlsCaFile: certificates.caFile } : {} });
                assert.equal(peer.received.length, 0);
                assert.deepEqual(peer.auths, []);
                assert.ok(run.log.some((line) => refusal.text.test(line)), run.log.join('\n'));
                assert.ok(run.log.some((line) => /^Failed to connect to .*localhost/.test(line)), run.log.join('\n'));
                assertNoSecretOnWire(peer);
                for (const bytes of peer.wire())
                    assert.ok(!bytes.includes('AUTH'));
            } finally {
                await peer.close();
            }
        });
    }
}

test('STARTTLS required but not offered ends before MAIL FROM and any login', async () => {
    const peer = await startTlsServer({ certificate: certificates.good, noStartTls: true });
    try {
        const run = await mailout({ server: `smtp+starttls://127.0.0.1:${peer.port}` });
        assert.equal(peer.received.length, 0);
        assert.deepEqual(peer.auths, []);
        assert.equal(peer.wire()[0].toString('latin1'), 'EHLO client.test\r\n');
        assert.ok(run.log.some((line) => /does not offer STARTTLS; nothing was sent\./.test(line)),
                  run.log.join('\n'));
    } finally {
        await peer.close();
    }
});
