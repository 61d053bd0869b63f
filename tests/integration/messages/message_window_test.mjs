// A message typed into the real editor (offscreen) with an attachment, sent to a
// real smtp-server and decoded by mailparser: subject, body text and the
// attachment's bytes are what was typed and attached.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startServer, scratchFolder } from '../mailout/mailout_peer.mjs';

function runDriver(options) {
    const args = Object.entries(options).map(([key, value]) => `${key}=${value}`);
    return new Promise((resolve) => {
        execFile(process.env.POSTVANE_DRIVER, args, { timeout: 120000 }, (error, stdout, stderr) => {
            resolve({ code: error ? error.code ?? 1 : 0, stdout, stderr });
        });
    });
}

// The body's lines as mailparser gives them back (the header ends with two empty
// lines, so the text part begins with an empty line).
function lines(text) {
    return text.replace(/\r\n/g, '\n').replace(/^\n+|\n+$/g, '').split('\n');
}

const cases = [
    {
        name: 'plain text in ISO-8859-2',
        charset: 'Central European (ISO)', code: 'iso-8859-2', html: 0,
        subject: 'Spring news 2026',
        body: 'Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144\n.a line with a dot\n\nLast line',
    },
    {
        name: 'HTML in UTF-8',
        charset: 'Unicode (UTF-8)', code: 'utf-8', html: 1,
        subject: 'Autumn offers',
        body: '<html><body>\n<p>\u65e5\u672c\u8a9e \u2014 5 \u20ac</p>\n</body></html>',
    },
];

for (const example of cases) {
    test(`a message written in the editor arrives as typed: ${example.name}`, async () => {
        const folder = scratchFolder();
        const attachment = join(folder, 'price list.bin');
        const bytes = randomBytes(5000);
        writeFileSync(attachment, bytes);
        const server = await startServer();
        try {
            const run = await runDriver({
                server: server.address, folder, subject: example.subject, body: example.body,
                charset: example.charset, html: example.html, attach: attachment,
            });
            assert.equal(run.code, 0, run.stderr);
            assert.equal(server.received.length, 1);
            const message = server.received[0];
            assert.deepEqual(message.to, ['reader@one.test']);
            const parsed = message.parsed;
            assert.equal(parsed.subject, example.subject);
            const text = example.html ? parsed.html : parsed.text;
            assert.deepEqual(lines(text), lines(example.body));
            assert.equal(parsed.attachments.length, 1);
            assert.equal(parsed.attachments[0].filename, 'price list.bin');
            assert.ok(parsed.attachments[0].content.equals(bytes));
            const part = message.raw.toString('latin1');
            assert.match(part, new RegExp(`charset="?${example.code}"?`, 'i'));
        } finally {
            await server.close();
        }
    });
}
