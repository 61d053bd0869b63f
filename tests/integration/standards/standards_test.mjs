// What receivers see: a table of messages sent by the real program (command mode)
// to a real smtp-server offering 8BITMIME or not, read back by mailparser and by
// Python's email package (policy.default, no defects), the raw bytes checked
// against the wire rules, and DKIM signatures checked by dkimpy.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { generateKeyPairSync, randomBytes } from 'node:crypto';
import { join } from 'node:path';
import { writeFileSync } from 'node:fs';
import {
    startServer, dataFolder, scratchFolder, writeScript, runProgram, logTexts,
} from '../mailout/mailout_peer.mjs';

const CHECKER = new URL('./message_check.py', import.meta.url).pathname;
const PYTHON = process.env.POSTVANE_PYTHON3 || '/usr/bin/python3';
const ADDRESSES = 'first@one.test,second@two.test';

// One message case: the script lines 5, 7 and 8, the body bytes, attachments
// (name -> bytes), TagText, and what a reader must see.
const PDF = Buffer.concat([Buffer.from('%PDF-1.4\n%\xe2\xe3\xcf\xd3\n', 'latin1'), randomBytes(3000)]);
const CASES = [
    {
        name: 'ASCII',
        fromName: 'Sender Name', subject: 'Monthly news', type: 'text/plain;us-ascii',
        body: Buffer.from('Dear reader,\r\n\r\nthe news.\r\n'),
        text: 'Dear reader,\n\nthe news.',
    },
    {
        name: 'UTF-8 subject and name with emoji',
        fromName: 'Zo\u00eb M\u00fcller \u{1F600}', subject: 'Gr\u00fc\u00dfe aus K\u00f6ln \u{1F600} ' +
            'and a subject long enough to be folded over more than one line',
        type: 'text/plain;UTF-8',
        body: Buffer.from('Gr\u00fc\u00dfe \u{1F600}\r\nzweite Zeile\r\n', 'utf8'),
        text: 'Gr\u00fc\u00dfe \u{1F600}\nzweite Zeile',
    },
    {
        name: 'ISO-8859-1 subject and body',
        fromName: 'Andr\u00e9', subject: 'Caf\u00e9 prices', type: 'text/plain;ISO-8859-1',
        latin1: true,
        body: Buffer.from('Caf\u00e9 prices are up.\r\n', 'latin1'),
        text: 'Caf\u00e9 prices are up.',
    },
    {
        name: 'a 1,500-byte line',
        fromName: 'Sender', subject: 'Long line', type: 'text/plain;UTF-8',
        body: Buffer.from('\u00e9'.repeat(10) + 'x'.repeat(1480) + '\r\nshort\r\n', 'utf8'),
        text: '\u00e9'.repeat(10) + 'x'.repeat(1480) + '\nshort',
    },
    {
        name: '"." and "From " lines',
        fromName: 'Sender', subject: 'Dots', type: 'text/plain;UTF-8',
        body: Buffer.from('.\r\n..two\r\nFrom the start\r\n. end\r\n'),
        text: '.\n..two\nFrom the start\n. end',
    },
    {
        name: 'binary and non-ASCII-named attachments',
        fromName: 'Sender', subject: 'Files', type: 'text/plain;UTF-8',
        body: Buffer.from('See the files.\r\n'),
        text: 'See the files.',
        attachments: {
            // A fixed start keeps the random bytes from looking like a known format.
            'data.bin': Buffer.concat([Buffer.from('PVDATA\x00\x01', 'latin1'), randomBytes(70001)]),
            'Pr\u00e4sentation \u{1F600} mit einem recht langen Namen f\u00fcr die Zeile.pdf': PDF,
            'notes.txt': Buffer.from('first\r\n.second\r\n'),
        },
        types: ['application/octet-stream', 'application/pdf', 'text/plain'],
    },
    {
        name: 'HTML',
        fromName: 'Sender', subject: 'Web news', type: 'text/html;UTF-8',
        tagText: 'Sent with PostVane',
        body: Buffer.from('<html><head><title>x</title></head><body><h1>Hello</h1><p>Visit ' +
                          '<a href="https://example.test/x">our page</a> &amp; more.</p></body></html>'),
        text: 'Hello\n\nVisit our page (https://example.test/x) & more.\n\nSent with PostVane',
        html: /<\/p>\r?\n<p>Sent with PostVane<\/p>\r?\n<\/body><\/html>/,
    },
];

function check(records, files) {
    return new Promise((resolve, reject) => {
        execFile(PYTHON, [CHECKER, JSON.stringify(records), ...files], { maxBuffer: 1 << 26 },
                 (error, stdout, stderr) => (error ? reject(new Error(stderr)) : resolve(JSON.parse(stdout))));
    });
}

function script(folder, server, testCase, extra = []) {
    const body = join(folder, 'body.txt');
    writeFileSync(body, testCase.body);
    const paths = Object.entries(testCase.attachments ?? {}).map(([name, bytes]) => {
        const path = join(folder, name);
        writeFileSync(path, bytes);
        return path;
    });
    const lines = [server.address, '', '', 'news@sender.test', testCase.fromName, ADDRESSES,
                   testCase.subject, testCase.type, body, paths.join('|'), ...extra];
    const encoding = testCase.latin1 ? 'latin1' : 'utf8';
    const path = join(folder, 'job.txt');
    writeFileSync(path, Buffer.from(lines.map((line) => line + '\r\n').join(''), encoding));
    return path;
}

async function runCase(testCase, { no8BitMime = false, extra = [], settings = {} } = {}) {
    const server = await startServer({ no8BitMime });
    try {
        const folder = scratchFolder();
        const data = dataFolder({ TagText: testCase.tagText ?? '.', ...settings });
        const logPath = join(folder, 'run.log');
        const result = await runProgram([`/path:${data}`, `/cmd:${script(folder, server, testCase, extra)}`,
                                         `/log:${logPath}`]);
        assert.equal(result.code, 0, result.stderr);
        return { server, folder, log: logTexts(logPath), stderr: result.stderr };
    } finally {
        await server.close();
    }
}

// The wire rules on the raw bytes of one copy.
function checkRaw(message, no8BitMime, name) {
    const raw = message.raw;
    const end = raw.indexOf('\r\n\r\n');
    const header = raw.subarray(0, end).toString('latin1');
    assert.ok(/^[\x00-\x7f]*$/.test(header), `${name}: header bytes are ASCII`);
    for (const line of header.split('\r\n'))
        assert.ok(line.length <= 78, `${name}: header line of ${line.length}: ${line}`);
    for (const field of ['Message-ID', 'MIME-Version', 'Date', 'From', 'To'])
        assert.match(header, new RegExp(`^${field}: `, 'mi'), `${name}: ${field}`);
    for (const line of raw.toString('latin1').split('\r\n'))
        assert.ok(line.length <= 998, `${name}: a line of ${line.length} bytes`);
    assert.ok(!/\r(?!\n)|(?<!\r)\n/.test(raw.toString('latin1')), `${name}: bare CR or LF`);
    const eightBit = /[\x80-\xff]/.test(raw.toString('latin1'));
    if (no8BitMime)
        assert.ok(!eightBit && message.body === undefined, `${name}: 7-bit for a server without 8BITMIME`);
    else
        assert.equal(message.body, eightBit ? '8BITMIME' : undefined, `${name}: BODY= as needed`);
    assert.ok(!/^Content-Id:/mi.test(raw.toString('latin1')) ||
              /^Content-Id: <[^<>\s@]+@[^<>\s@]+>$/mi.test(raw.toString('latin1')), `${name}: Content-ID`);
    return header.match(/^Message-ID: (.*)$/mi)[1];
}

function plainText(text) {
    return text.replace(/\r\n/g, '\n').replace(/\n+$/, '');
}

for (const no8BitMime of [false, true]) {
    test(`every case parses without defects and reads as written (8BITMIME ${no8BitMime ? 'not offered' : 'offered'})`,
         async () => {
        for (const testCase of CASES) {
            const { server, folder } = await runCase(testCase, { no8BitMime });
            assert.equal(server.received.length, 2, testCase.name);
            const ids = server.received.map((message) => checkRaw(message, no8BitMime, testCase.name));
            assert.notEqual(ids[0], ids[1], `${testCase.name}: a Message-ID per copy`);
            const files = server.received.map((message, index) => {
                const path = join(folder, `copy${index}.eml`);
                writeFileSync(path, message.raw);
                return path;
            });
            const python = await check({}, files);
            for (const [index, message] of server.received.entries()) {
                const parsed = message.parsed;
                const label = `${testCase.name} #${index}`;
                assert.equal(parsed.subject, testCase.subject, label);
                assert.equal(parsed.from.value[0].name, testCase.fromName, label);
                assert.equal(plainText(parsed.text), testCase.text, label);
                const read = python[index];
                assert.deepEqual(read.defects, [], label);
                assert.equal(read.subject, testCase.subject, label);
                assert.equal(read.fromName, testCase.fromName, label);
                assert.equal(plainText(read.text), testCase.text, label);
                if (testCase.html) {
                    assert.match(parsed.html, testCase.html, label);
                    assert.match(read.html, testCase.html, label);
                    assert.equal(parsed.headers.get('content-type').value, 'multipart/alternative');
                }
                const names = Object.keys(testCase.attachments ?? {});
                assert.deepEqual(parsed.attachments.map((part) => part.filename), names, label);
                assert.deepEqual(read.attachments.map((part) => part.filename), names, label);
                for (const [at, name] of names.entries()) {
                    assert.ok(parsed.attachments[at].content.equals(testCase.attachments[name]), label);
                    assert.ok(Buffer.from(read.attachments[at].data, 'base64').equals(testCase.attachments[name]), label);
                    assert.equal(read.attachments[at].type, testCase.types[at], label);
                }
            }
        }
    });
}

function dkimKey(type, options) {
    const { privateKey, publicKey } = generateKeyPairSync(type, options);
    const der = publicKey.export({ type: 'spki', format: 'der' });
    const p = type === 'ed25519' ? der.subarray(der.length - 32) : der;
    return {
        pem: privateKey.export({ type: 'pkcs8', format: 'pem' }),
        record: `v=DKIM1; k=${type === 'ed25519' ? 'ed25519' : 'rsa'}; p=${p.toString('base64')}`,
    };
}

test('DKIM signatures verify for RSA and Ed25519 keys, a changed body fails', async () => {
    for (const [type, options] of [['rsa', { modulusLength: 2048 }], ['ed25519', undefined]]) {
        const key = dkimKey(type, options);
        const folder = scratchFolder();
        const keyPath = join(folder, 'key.pem');
        writeFileSync(keyPath, key.pem);
        const { server } = await runCase(CASES[1], {
            extra: ['Header: X-Campaign: spring', 'Unsubscribe-URL: https://sender.test/u?l=1',
                    'unsubscribe-mail: leave@sender.test', 'DKIM-Domain: sender.test',
                    'DKIM-Selector: s2026', `DKIM-Key: ${keyPath}`],
        });
        assert.equal(server.received.length, 2, type);
        const files = [];
        for (const [index, message] of server.received.entries()) {
            const raw = message.raw.toString('latin1');
            assert.match(raw, /^DKIM-Signature: v=1; a=(rsa|ed25519)-sha256; c=relaxed\/relaxed; d=sender\.test;/);
            assert.match(raw.replace(/\r\n\s+/g, ' '),
                         /h=from:to:subject:date:message-id:mime-version:content-type:list-unsubscribe:list-unsubscribe-post;/);
            assert.match(raw, /\r\nList-Unsubscribe: <https:\/\/sender\.test\/u\?l=1>, <mailto:leave@sender\.test>\r\n/);
            assert.match(raw, /\r\nList-Unsubscribe-Post: List-Unsubscribe=One-Click\r\n/);
            assert.match(raw, /\r\nX-Campaign: spring\r\n/);
            const path = join(folder, `signed${index}.eml`);
            writeFileSync(path, message.raw);
            files.push(path);
        }
        const changed = join(folder, 'changed.eml');
        writeFileSync(changed, Buffer.from(server.received[0].raw.toString('latin1')
            .replace('zweite Zeile', 'zweite Zeilx'), 'latin1'));
        files.push(changed);
        const results = await check({ 's2026._domainkey.sender.test': key.record }, files);
        assert.deepEqual(results.map((result) => result.dkim), [true, true, false], type);
        assert.deepEqual(results[0].defects, []);
    }
});

test('a weak or unreadable DKIM key stops the mailout before any connection', async () => {
    const folder = scratchFolder();
    const weak = join(folder, 'weak.pem');
    writeFileSync(weak, generateKeyPairSync('rsa', { modulusLength: 512 }).privateKey
        .export({ type: 'pkcs8', format: 'pem' }));
    for (const [path, text] of [[weak, /too weak/], [join(folder, 'missing.pem'), /cannot be read/]]) {
        const { server, log } = await runCase(CASES[0], {
            extra: ['DKIM-Domain: sender.test', 'DKIM-Selector: s1', `DKIM-Key: ${path}`],
        });
        assert.equal(server.connections.length, 0);
        assert.ok(log.some((line) => text.test(line)), log.join('\n'));
    }
});

test('an unknown, malformed or refused script line is named and nothing is sent', async () => {
    const cases = [
        [['Unsubscribe-URL: https://sender.test/u', 'Colour: blue'], /Line 12 of the script file/],
        [['no colon here'], /Line 11 of the script file/],
        [['', 'Header: Subject: again'], /Line 12 of the script file is refused: PostVane writes this header itself/],
        [['DKIM-Domain: a.test', 'DKIM-Domain: b.test'], /Line 12 of the script file/],
    ];
    for (const [extra, text] of cases) {
        const { server, log, stderr } = await runCase(CASES[0], { extra });
        assert.equal(server.connections.length, 0, extra.join(' / '));
        assert.match(stderr, text);
        assert.ok(log.some((line) => text.test(line)), log.join('\n'));
    }
});
