// Personal messages end to end: the real program in command mode with a
// "Fields:" list sends to a real smtp-server; mailparser reads what arrived.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { writeFileSync } from 'node:fs';
import { startServer, dataFolder, scratchFolder, writeScript, runProgram, logTexts } from './mailout_peer.mjs';

// Twenty members: quoted commas in the city, a UTF-8 name, markup in a note.
function members() {
    const rows = [];
    for (let index = 1; index <= 20; index++) {
        rows.push({
            email: `member${index}@list.test`,
            first: index === 3 ? 'J\u00fcrgen \u{1f600}' : `Name${index}`,
            city: `Graz, Styria ${index}`,
            note: index === 5 ? '<b>&' : `note ${index}`,
            nick: index === 7 ? 'Sev' : '',
        });
    }
    return rows;
}

function csvField(value) {
    return /[",\r\n]/.test(value) ? `"${value.replaceAll('"', '""')}"` : value;
}

function writeFields(folder, rows) {
    const lines = ['First,EMAIL,City,Note,Nick',
                   ...rows.map((r) => [r.first, r.email, r.city, r.note, r.nick].map(csvField).join(','))];
    const path = join(folder, 'members.csv');
    writeFileSync(path, '\ufeff' + lines.join('\r\n') + '\r\n');
    return path;
}

async function run(server, body, extraLines) {
    const folder = scratchFolder();
    const bodyPath = join(folder, 'body.html');
    writeFileSync(bodyPath, body);
    const fields = writeFields(folder, members());
    const script = writeScript(folder, [server.address, '', '', 'news@sender.test', 'News', '',
        'Hello {{first}}', 'text/html;UTF-8', bodyPath, '', `Fields: ${fields}`, ...extraLines]);
    const logPath = join(folder, 'run.log');
    const result = await runProgram([`/path:${dataFolder()}`, `/cmd:${script}`, `/log:${logPath}`]);
    return { ...result, log: logTexts(logPath) };
}

test('every member gets its own values, escaped for HTML only, and its own unsubscribe link', async () => {
    const server = await startServer();
    try {
        const result = await run(server,
            '<html><body><p>Dear {{first}} from {{city}}: {{note}} {{nick|no nick}}</p></body></html>',
            ['Unsubscribe-URL: https://list.test/u?e={{email|url}}&n={{first}}']);
        assert.equal(server.received.length, 20, result.log.join('\n'));
        const byAddress = new Map(server.received.map((m) => [m.to[0], m]));
        for (const member of members()) {
            const message = byAddress.get(member.email);
            assert.ok(message, member.email);
            assert.equal(message.parsed.subject, `Hello ${member.first}`);
            const escaped = member.note.replaceAll('&', '&amp;').replaceAll('<', '&lt;')
                .replaceAll('>', '&gt;');
            assert.ok(message.parsed.html.includes(`Dear ${member.first} from ${member.city}: ${escaped} ${member.nick || 'no nick'}`),
                      message.parsed.html);
            assert.ok(message.parsed.text.includes(`Dear ${member.first} from ${member.city}: ${member.note}`),
                      message.parsed.text);
            const link = `https://list.test/u?e=${encodeURIComponent(member.email).replaceAll('@', '%40')}` +
                `&n=${Buffer.from(member.first, 'utf8').toString('binary').replace(/[^A-Za-z0-9\-._~]/g,
                    (c) => '%' + c.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0'))}`;
            const header = message.raw.toString('latin1').replace(/\r\n[ \t]+/g, ' ');
            assert.equal(/^List-Unsubscribe: <([^>]*)>/m.exec(header)?.[1], link);
            assert.match(header, /^List-Unsubscribe-Post: List-Unsubscribe=One-Click\r$/m);
        }
        assert.ok(result.log.some((line) => line.includes('20 recipients')), result.log.join('\n'));
    } finally {
        await server.close();
    }
});

test('a placeholder naming no column sends nothing and the log names it', async () => {
    const server = await startServer();
    try {
        const result = await run(server, '<p>Dear {{first}}, {{nosuch}}</p>', []);
        assert.equal(server.received.length, 0);
        assert.equal(server.connections.length, 0);
        assert.ok(result.log.some((line) => line.includes('{{nosuch}}')), result.log.join('\n'));
    } finally {
        await server.close();
    }
});
