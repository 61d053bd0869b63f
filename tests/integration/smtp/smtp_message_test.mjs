// Messages sent through a real smtp-server and decoded by a real MIME parser
// (mailparser): subject, From, To, body and every attachment byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { simpleParser } from 'mailparser';
import { startServer, runDriver, scratchFolder } from './smtp_peer.mjs';

// Windows-1252 body: dot lines, an empty line, 8-bit letters, lone LF and CR.
const BODY = Buffer.from('Hello Bob,\r\n.leading dot\r\n.\r\n\r\nGr\xfc\xdfe aus K\xf6ln\r\n' +
                         'lone LF\nlone CR\rend\r\n', 'latin1');
const BODY_LINES = ['Hello Bob,', '.leading dot', '.', '', 'Grüße aus Köln', 'lone LF', 'lone CR', 'end'];
const TAG = 'To unsubscribe reply with STOP';

function textLines(text) {
    return text.replace(/\r\n/g, '\n').replace(/^\n+|\n+$/g, '').split('\n');
}

async function send(options) {
    const folder = scratchFolder();
    const bodyfile = join(folder, 'body.txt');
    writeFileSync(bodyfile, BODY);
    const server = await startServer({ size: options.size });
    try {
        const result = await runDriver('send', {
            server: server.address, ehlo: 'client.test', auth: 1, from: 'ann@example.test',
            fromname: 'Ann Example', subject: 'Spring news', contenttype: 'text/plain',
            charset: 'windows-1252', bodyfile, tag: TAG, header: 'X-Campaign: spring', ...options.driver,
        });
        return { result, received: server.received };
    } finally {
        await server.close();
    }
}

test('a plain message decodes to what was sent, one transaction per address', async () => {
    const { result, received } = await send({
        driver: { to: 'bob@example.test,carol@example.test' },
    });
    assert.equal(result.code, 0, result.stdout);
    assert.deepEqual(received.map((message) => message.to), [['bob@example.test'], ['carol@example.test']]);
    for (const [index, recipient] of ['bob@example.test', 'carol@example.test'].entries()) {
        const parsed = await simpleParser(received[index].raw);
        assert.equal(parsed.subject, 'Spring news');
        assert.deepEqual(parsed.from.value, [{ address: 'ann@example.test', name: 'Ann Example' }]);
        assert.deepEqual(parsed.to.value.map((to) => to.address), [recipient]);
        assert.equal(parsed.headers.get('content-type').value, 'text/plain');
        assert.equal(parsed.headers.get('content-type').params.charset, 'windows-1252');
        assert.match(parsed.headers.get('x-mailer'), /^PostVane \S+ \(.+\)$/);
        assert.equal(parsed.headers.get('x-campaign'), 'spring');
        assert.equal(parsed.headers.get('mime-version'), '1.0');
        assert.match(parsed.headers.get('message-id'), /^<[0-9a-f]+\.\d+@example\.test>$/);
        assert.ok(parsed.date instanceof Date && !Number.isNaN(parsed.date.getTime()));
        assert.deepEqual(textLines(parsed.text), [...BODY_LINES, '', '', '', TAG]);
        assert.deepEqual(parsed.attachments, []);
    }
});

test('a message with two attachments decodes every attachment byte for byte', async () => {
    const folder = scratchFolder();
    const binary = randomBytes(70001);
    const text = Buffer.from('first line\r\n.second line starts with a dot\r\n', 'latin1');
    const empty48 = Buffer.alloc(48, 0);
    const paths = [join(folder, 'photo.jpg'), join(folder, 'notes.txt'), join(folder, 'zeros.bin')];
    writeFileSync(paths[0], binary);
    writeFileSync(paths[1], text);
    writeFileSync(paths[2], empty48);
    const { result, received } = await send({
        driver: { to: 'bob@example.test', attach: paths.join('|'), fromname: '' },
    });
    assert.equal(result.code, 0, result.stdout);
    assert.equal(received.length, 1);
    const parsed = await simpleParser(received[0].raw);
    assert.equal(parsed.subject, 'Spring news');
    assert.deepEqual(parsed.from.value, [{ address: 'ann@example.test', name: '' }]);
    assert.deepEqual(parsed.to.value.map((to) => to.address), ['bob@example.test']);
    assert.equal(parsed.headers.get('mime-version'), '1.0');
    assert.equal(parsed.headers.get('content-type').value, 'multipart/mixed');
    assert.deepEqual(textLines(parsed.text), [...BODY_LINES, '', '', '', TAG]);
    assert.deepEqual(parsed.attachments.map((attachment) => attachment.filename),
                     ['photo.jpg', 'notes.txt', 'zeros.bin']);
    assert.ok(parsed.attachments[0].content.equals(binary));
    assert.ok(parsed.attachments[1].content.equals(text));
    assert.ok(parsed.attachments[2].content.equals(empty48));
});

test('the SIZE extension is read from the EHLO reply', async () => {
    const { result } = await send({ size: 1000000, driver: { to: 'bob@example.test' } });
    assert.equal(result.code, 0, result.stdout);
    assert.match(result.stdout, /^SIZE=1000000$/m);
});

test('a refused recipient is reported with the server reply', async () => {
    const { result, received } = await send({ driver: { to: 'not an address' } });
    assert.notEqual(result.code, 0);
    assert.match(result.stdout, /^REFUSED not an address RCPT TO:<not an address>: 5\d\d /m);
    assert.deepEqual(received, []);
});
