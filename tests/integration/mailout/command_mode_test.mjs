// The real program in command mode against a real smtp-server: what arrives,
// over how many connections, what the log says, and the bad scripts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { createServer } from 'node:net';
import { writeFileSync, readFileSync, mkdirSync, existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import iconv from 'iconv-lite';
import {
    startServer, dataFolder, scratchFolder, writeScript, runProgram, logTexts, USER, PASSWORD,
} from './mailout_peer.mjs';

const BODY = 'Dear reader,\r\n\r\n.this line starts with a dot\r\nCaf\xe9 prices are up.\r\n';

// A script folder with a body file; returns the ten script lines to adjust.
function job(server, addresses, extra = {}) {
    const folder = scratchFolder();
    const body = join(folder, 'body.txt');
    writeFileSync(body, Buffer.from(BODY, 'latin1'));
    const lines = [server, '', '', 'news@sender.test', 'Sender Name', addresses,
                   'Monthly news', 'text/plain;ISO-8859-1', body, ''];
    for (const [index, value] of Object.entries(extra))
        lines[Number(index) - 1] = value;
    return { folder, lines };
}

async function sendJob({ settings = {}, server, lines, folder, log = true, lineEnd }) {
    const data = dataFolder(settings);
    const script = writeScript(folder, lines, lineEnd);
    const logPath = join(folder, 'run.log');
    const args = [`/path:${data}`, `/cmd:${script}`];
    if (log)
        args.push(`/log:${logPath}`);
    const result = await runProgram(args);
    assert.equal(result.code, 0, result.stderr);
    return { ...result, log: logTexts(logPath), logPath };
}

test('host:port and two addresses send two parsed messages, result in the log, no box', async () => {
    const server = await startServer();
    try {
        const { folder, lines } = job(server.address, 'first@one.test,second@two.test');
        const run = await sendJob({ server, folder, lines });
        assert.equal(run.stderr, '');
        assert.equal(server.received.length, 2);
        assert.deepEqual(server.received.map((m) => m.to), [['first@one.test'], ['second@two.test']]);
        for (const message of server.received) {
            assert.equal(message.from, 'news@sender.test');
            assert.equal(message.parsed.subject, 'Monthly news');
            assert.equal(message.parsed.from.value[0].name, 'Sender Name');
            assert.equal(message.parsed.attachments.length, 0);
            assert.match(message.parsed.headers.get('content-type').value, /^text\/plain$/);
            assert.equal(message.parsed.text,
                         'Dear reader,\n\n.this line starts with a dot\nCaf\u00e9 prices are up.\n');
        }
        assert.ok(run.log.includes('2 of 2 message(s) were sent successfully.'), run.log.join('\n'));
    } finally {
        await server.close();
    }
});

// The subject as the receiver reads it: an encoded word through mailparser, else
// the raw header bytes in the message's declared character set.
function receivedSubject(message) {
    const start = message.raw.indexOf('\r\nSubject: ') + '\r\nSubject: '.length;
    const raw = message.raw.subarray(start, message.raw.indexOf('\r\n', start));
    if (raw.includes('=?'))
        return message.parsed.subject;
    const charset = message.parsed.headers.get('content-type').params.charset;
    return iconv.decode(raw, charset);
}

test('a UTF-8 and a Windows-1252 script both arrive with their subject intact', async () => {
    const cases = [
        { subject: 'Gr\u00fc\u00dfe \u2013 \u041f\u0440\u0438\u0432\u0435\u0442 \u{1f44b}',
          charset: 'UTF-8', encoding: 'utf8' },
        { subject: 'Gr\u00fc\u00dfe \u2013 Chor', charset: 'windows-1252', encoding: 'win1252' },
    ];
    for (const c of cases) {
        const server = await startServer();
        try {
            const { folder, lines } = job(server.address, 'a@one.test',
                                          { 5: 'Chor S\u00fcd', 7: c.subject, 8: `text/plain;${c.charset}` });
            const data = dataFolder();
            const script = join(folder, 'job.txt');
            writeFileSync(script, iconv.encode(lines.map((line) => `${line}\r\n`).join(''), c.encoding));
            const result = await runProgram([`/path:${data}`, `/cmd:${script}`, `/log:${join(folder, 'run.log')}`]);
            assert.equal(result.code, 0, result.stderr);
            assert.equal(server.received.length, 1, c.charset);
            const message = server.received[0];
            assert.equal(receivedSubject(message), c.subject, c.charset);
            assert.equal(message.parsed.headers.get('content-type').params.charset.toLowerCase(),
                         c.charset.toLowerCase());
        } finally {
            await server.close();
        }
    }
});

test('an IDN goes out in A-labels without SMTPUTF8 and as typed with it', async () => {
    for (const [hide, recipient, smtpUtf8] of [[true, 'user@xn--bcher-kva.example', false],
                                              [false, 'user@b\u00fccher.example', true]]) {
        const server = await startServer({ hideSMTPUTF8: hide });
        try {
            const { folder, lines } = job(server.address, 'user@b\u00fccher.example');
            await sendJob({ server, folder, lines });
            assert.equal(server.received.length, 1, `hideSMTPUTF8=${hide}`);
            // smtp-server shows envelope domains in Unicode either way: the To
            // header carries the form that was sent.
            const raw = server.received[0].raw.toString('utf8');
            assert.ok(raw.includes(`\r\nTo: ${recipient}\r\n`), raw.slice(0, 400));
            assert.deepEqual(server.received[0].to, ['user@b\u00fccher.example']);
            assert.equal(server.received[0].smtpUtf8, smtpUtf8);
        } finally {
            await server.close();
        }
    }
});

test('one message per connection connects once per address, all over one connects once', async () => {
    for (const [choice, expected] of [[2, 3], [0, 1], [1, 1], [3, 1]]) {
        const server = await startServer();
        try {
            const { folder, lines } = job(server.address, 'a@one.test,b@two.test,c@three.test');
            await sendJob({ settings: { MaxPerConnect: choice }, server, folder, lines });
            assert.equal(server.received.length, 3, `MaxPerConnect=${choice}`);
            assert.equal(server.connections.length, expected, `MaxPerConnect=${choice}`);
            assert.equal(new Set(server.received.map((m) => m.connection)).size, expected);
        } finally {
            await server.close();
        }
    }
});

test('attachments arrive byte for byte in a multipart message', async () => {
    const server = await startServer();
    try {
        const { folder, lines } = job(server.address, 'a@one.test');
        const binary = Buffer.alloc(5000);
        for (let i = 0; i < binary.length; ++i)
            binary[i] = (i * 7 + 3) % 256;
        writeFileSync(join(folder, 'table.bin'), binary);
        writeFileSync(join(folder, 'notes.txt'), 'short\r\n');
        lines[9] = `${join(folder, 'table.bin')}|${join(folder, 'notes.txt')}`;
        await sendJob({ server, folder, lines });
        assert.equal(server.received.length, 1);
        const parsed = server.received[0].parsed;
        assert.deepEqual(parsed.attachments.map((a) => a.filename), ['table.bin', 'notes.txt']);
        assert.ok(parsed.attachments[0].content.equals(binary));
        assert.equal(parsed.attachments[1].content.toString(), 'short\r\n');
        assert.equal(parsed.text.trim(), 'Dear reader,\n\n.this line starts with a dot\nCaf\u00e9 prices are up.');
    } finally {
        await server.close();
    }
});

test('a login required by the server is given and never written to the log', async () => {
    const server = await startServer({ authMethods: ['PLAIN', 'LOGIN'] });
    try {
        const { folder, lines } = job(server.address, 'a@one.test', { 2: USER, 3: PASSWORD });
        const run = await sendJob({ server, folder, lines });
        assert.deepEqual(server.auths, [{ method: 'PLAIN', accepted: true }]);
        assert.equal(server.received.length, 1);
        const log = readFileSync(run.logPath, 'latin1');
        assert.ok(!log.includes(PASSWORD));
        assert.ok(!log.includes(Buffer.from(`${USER}\0${USER}\0${PASSWORD}`).toString('base64')));
    } finally {
        await server.close();
    }
});

test('an invalid middle address is skipped with IgnoreErr on and stops the job with it off', async () => {
    for (const [ignore, count] of [[1, 2], [0, 1]]) {
        const server = await startServer();
        try {
            const { folder, lines } = job(server.address, 'a@one.test,not-an-address,c@three.test');
            const run = await sendJob({ settings: { IgnoreErr: ignore }, server, folder, lines });
            assert.equal(server.received.length, count, `IgnoreErr=${ignore}`);
            assert.ok(run.log.includes("Invalid recipient email address 'not-an-address'."));
            assert.equal(run.log.includes('2 of 3 message(s) were sent successfully.'), ignore === 1);
            assert.equal(run.log.includes('Sent: QUIT'), ignore === 1);
        } finally {
            await server.close();
        }
    }
});

test('a refused recipient is reported with the server reply', async () => {
    const server = await startServer({ refuse: ['gone@one.test'] });
    try {
        const { folder, lines } = job(server.address, 'gone@one.test,b@two.test');
        const run = await sendJob({ server, folder, lines });
        assert.equal(server.received.length, 1);
        assert.ok(run.log.some((line) => /^RCPT TO error: 550 No such mailbox here\.$/.test(line)),
                  run.log.join('\n'));
    } finally {
        await server.close();
    }
});

test('refused and accepted recipients mixed: pipelined or in lock-step, each accepted one arrives once', async () => {
    const refused = ['gone@two.test', 'gone@four.test'];
    const addresses = ['a@one.test', ...refused.slice(0, 1), 'c@three.test', refused[1], 'e@five.test'];
    for (const noPipelining of [false, true]) {
        const server = await startServer({ refuse: refused, noPipelining });
        try {
            const { folder, lines } = job(server.address, addresses.join(','));
            const run = await sendJob({ server, folder, lines });
            assert.deepEqual(server.received.map((message) => message.to).flat(),
                             ['a@one.test', 'c@three.test', 'e@five.test'], `noPipelining=${noPipelining}`);
            for (const message of server.received)
                assert.equal(message.parsed.subject, 'Monthly news');
            assert.equal(run.log.filter((line) => /^RCPT TO error: 550 No such mailbox here\.$/.test(line)).length,
                         2, run.log.join('\n'));
            assert.ok(run.log.includes('3 of 5 message(s) were sent successfully.'), run.log.join('\n'));
            assert.equal(server.connections.length, 1);
        } finally {
            await server.close();
        }
    }
});

test('a SIZE limit below the message stops before any message, reported in the box', async () => {
    const server = await startServer({ size: 1000 });
    try {
        const { folder, lines } = job(server.address, 'a@one.test');
        writeFileSync(lines[8], 'x'.repeat(1500));
        const run = await sendJob({ server, folder, lines, log: false });
        assert.equal(server.received.length, 0);
        assert.match(run.stderr, /^PostVane Error: The following errors occurred during the mailout\.\.\./);
        assert.match(run.stderr, /Message too large\. Server message size Is limited to 1000 bytes\./);
    } finally {
        await server.close();
    }
});

test('an existing LOG file is emptied first and then holds only this run', async () => {
    const server = await startServer();
    try {
        const { folder, lines } = job(server.address, 'a@one.test');
        writeFileSync(join(folder, 'run.log'), 'yesterday\r\nand before\r\n');
        const run = await sendJob({ server, folder, lines });
        assert.equal(run.log[0], '');
        assert.ok(!run.log.includes('yesterday'));
        assert.equal(run.log.at(-1), 'Send operation ended.');
    } finally {
        await server.close();
    }
});

test('a script with LF line ends and line 8 without ";" is read the same way', async () => {
    const server = await startServer();
    try {
        const { folder, lines } = job(server.address, 'a@one.test', { 8: 'text/html' });
        await sendJob({ server, folder, lines, lineEnd: '\n' });
        assert.equal(server.received.length, 1);
        const raw = server.received[0].raw.toString('latin1');
        // Without a character set the bytes decide: this body is not UTF-8.
        assert.match(raw, /\r\nContent-Type: text\/html; charset="windows-1252"\r\n/);
        assert.equal(server.received[0].parsed.subject, 'Monthly news');
    } finally {
        await server.close();
    }
});

test('a missing script shows its error, sends nothing and still exits with 0', async () => {
    const server = await startServer();
    try {
        const data = dataFolder();
        const result = await runProgram([`/path:${data}`, `/cmd:${join(data, 'nothing.txt')}`]);
        assert.equal(result.code, 0);
        assert.match(result.stderr, /The input script file is invalid or does not exist/);
        assert.equal(server.connections.length, 0);
    } finally {
        await server.close();
    }
});

test('empty or short scripts end in the mailout\'s own errors', async () => {
    const cases = [
        { lines: [], error: 'Invalid FROM email address specified.: ""' },
        { lines: ['', '', '', 'news@sender.test'], error: 'No outgoing SMTP Server was specified.' },
        { lines: ['127.0.0.1:1', '', '', 'news@sender.test'], error: 'No send addresses provided.' },
        { lines: ['127.0.0.1:1', '', '', '', '', 'a@one.test'], error: 'Invalid FROM email address specified.: ""' },
        { lines: ['127.0.0.1:1', '', '', 'news@sender.test', '', 'a@one.test'], error: 'No message content was provided.' },
    ];
    for (const testCase of cases) {
        const folder = scratchFolder();
        const run = await sendJob({ folder, lines: testCase.lines, log: false });
        assert.ok(run.stderr.includes(testCase.error), `${testCase.error}\n${run.stderr}`);
    }
});

test('an unreachable server records only the connection failure', async () => {
    const server = await startServer();
    const address = server.address;
    await server.close();
    const { folder, lines } = job(address, 'a@one.test,b@two.test');
    const run = await sendJob({ folder, lines });
    assert.ok(run.log.includes(`Failed to connect to ${address}.`));
    assert.ok(!run.log.some((line) => line.startsWith('Sending to')));
    assert.ok(!run.log.some((line) => line.includes('were sent successfully')));
});

test('a missing body file or attachment ends in their errors before connecting', async () => {
    const server = await startServer();
    try {
        const missing = join(scratchFolder(), 'gone.pdf');
        for (const [extra, error] of [[{ 9: missing }, `No message content was provided. The file ${missing} does not exist.`],
                                      [{ 10: missing }, `Missing file attachment (${missing}).`]]) {
            const { folder, lines } = job(server.address, 'a@one.test', extra);
            const run = await sendJob({ server, folder, lines });
            assert.ok(run.log.includes(error), run.log.join('\n'));
        }
        assert.equal(server.connections.length, 0);
    } finally {
        await server.close();
    }
});

test('/cmd: and -CMD: select command mode; /CMD without a colon and --help print the usage', async () => {
    const server = await startServer();
    try {
        const { folder, lines } = job(server.address, 'a@one.test');
        const data = dataFolder();
        const script = writeScript(folder, lines);
        for (const form of [`/cmd:${script}`, `-CMD:${script}`, `/Cmd:"${script}"`]) {
            const result = await runProgram([`/path:${data}`, form]);
            assert.equal(result.code, 0);
            assert.equal(result.stdout, '', form);
        }
        assert.equal(server.received.length, 3);
        for (const args of [['--help'], [`/path:${data}`, '/CMD', script], [`/path:${data}`]]) {
            const result = await runProgram(args);
            assert.equal(result.code, 0);
            assert.match(result.stdout, /^PostVane \S+ - mass e-mailing program\n\nusage: postvane /, args.join(' '));
        }
        assert.equal(server.received.length, 3, 'nothing more was sent');
    } finally {
        await server.close();
    }
});

test('a script path with a blank in it is passed through whole', async () => {
    const server = await startServer();
    try {
        const { folder, lines } = job(server.address, 'a@one.test');
        const spaced = join(folder, 'my jobs');
        mkdirSync(spaced);
        const script = writeScript(spaced, lines);
        const result = await runProgram([`/path:${dataFolder()}`, `/cmd:${script}`, `/log:${join(spaced, 'run log.txt')}`]);
        assert.equal(result.code, 0);
        assert.equal(result.stderr, '');
        assert.equal(server.received.length, 1);
        assert.ok(logTexts(join(spaced, 'run log.txt')).includes('1 of 1 message(s) were sent successfully.'));
    } finally {
        await server.close();
    }
});

test('with a copy already running, a start with a script only asks it to come to the front', async () => {
    const server = await startServer();
    const runtime = scratchFolder(); // private (0700), like $XDG_RUNTIME_DIR
    const requests = [];
    const runningCopy = createServer((socket) => {
        socket.on('data', (data) => requests.push(data.toString()));
    });
    await new Promise((resolve) => runningCopy.listen(join(runtime, 'postvane.socket'), resolve));
    try {
        const { folder, lines } = job(server.address, 'a@one.test');
        const result = await runProgram([`/path:${dataFolder()}`, `/cmd:${writeScript(folder, lines)}`],
                                        120000, { XDG_RUNTIME_DIR: runtime });
        assert.equal(result.code, 0);
        await new Promise((resolve) => setTimeout(resolve, 100));
        assert.deepEqual(requests.map((r) => r.trim()), ['ACTIVATE']);
        assert.equal(server.connections.length, 0);
    } finally {
        await new Promise((resolve) => runningCopy.close(resolve));
        await server.close();
    }
});

// A path of exactly `length` characters in a fresh folder (the file is not made).
function pathOfLength(length) {
    const folder = scratchFolder();
    return join(folder, 'p'.repeat(length - folder.length - 1));
}

test('an over-long CMD, LOG or PATH value or command line is refused whole, never cut and acted on', async () => {
    const server = await startServer();
    try {
        const { folder, lines } = job(server.address, 'a@one.test');
        const script = writeScript(folder, lines);
        // The first 259 characters of each long value name an existing file.
        const kept = pathOfLength(259);
        writeFileSync(kept, 'precious data\r\n');
        const keptScript = pathOfLength(259);
        writeFileSync(keptScript, readFileSync(script));
        const longFolder = pathOfLength(300);
        const cases = [
            { what: 'LOG', args: [`/cmd:${script}`, `/log:${kept}_run.log`], named: '/LOG' },
            { what: 'CMD', args: [`/cmd:${keptScript}.other`], named: '/CMD' },
            { what: '-LOG', args: [`/cmd:${script}`, `-LOG:${kept}.x`], named: '/LOG' },
            { what: 'PATH', args: [`/path:${longFolder}`, `/cmd:${script}`], named: '/PATH' },
            { what: 'command line', args: [`/cmd:${script}`, 'x'.repeat(2100)], named: 'command line' },
        ];
        for (const testCase of cases) {
            const args = testCase.what === 'PATH' ? testCase.args : [`/path:${dataFolder()}`, ...testCase.args];
            const result = await runProgram(args);
            assert.equal(result.code, 0, testCase.what);
            assert.ok(result.stderr.includes(testCase.named), `${testCase.what}: ${result.stderr}`);
            assert.match(result.stderr, /longer than (259|2047) characters/, testCase.what);
            assert.equal(readFileSync(kept, 'latin1'), 'precious data\r\n', testCase.what);
            assert.ok(!existsSync(longFolder), testCase.what);
        }
        assert.equal(server.connections.length, 0, 'nothing was sent');
    } finally {
        await server.close();
    }
});

test('a body file or attachment that is a pipe, a folder or too large is the mailout\'s error in the log', async () => {
    const server = await startServer();
    try {
        const base = scratchFolder();
        const pipe = join(base, 'pipe');
        execFileSync('mkfifo', [pipe]);
        const folderPath = join(base, 'folder');
        mkdirSync(folderPath);
        const cases = [
            [{ 9: pipe }, `No message content was provided. The file ${pipe} is not a regular file (a folder, pipe or device); it is not read.`],
            [{ 9: folderPath }, `No message content was provided. The file ${folderPath} is not a regular file (a folder, pipe or device); it is not read.`],
            [{ 10: pipe }, `Could not encode attachment (${pipe}).`],
            [{ 10: folderPath }, `Missing file attachment (${folderPath}).`],
        ];
        for (const [extra, error] of cases) {
            const { folder, lines } = job(server.address, 'a@one.test', extra);
            const run = await sendJob({ server, folder, lines });
            assert.equal(run.stderr, '', error);
            assert.ok(run.log.includes(error), `${error}\n${run.log.join('\n')}`);
            assert.ok(!run.log.some((line) => line.includes('script file is invalid')), error);
        }
        assert.equal(server.connections.length, 0);
    } finally {
        await server.close();
    }
});

test('a DISPLAY that cannot be reached: command mode runs without it, a window start says so', async () => {
    const unreachable = { DISPLAY: ':987', WAYLAND_DISPLAY: '', QT_QPA_PLATFORM: '' };
    const server = await startServer();
    try {
        const { folder, lines } = job(server.address, 'a@one.test');
        const script = writeScript(folder, lines);
        const logPath = join(folder, 'run.log');
        const sent = await runProgram([`/path:${dataFolder()}`, `/cmd:${script}`, `/log:${logPath}`],
                                      120000, unreachable);
        assert.equal(sent.signal, null, sent.stderr);
        assert.equal(sent.code, 0, sent.stderr);
        assert.equal(server.received.length, 1);
        assert.ok(logTexts(logPath).includes('1 of 1 message(s) were sent successfully.'));

        // Errors without a LOG go to standard error instead of a box.
        const failed = await runProgram([`/path:${dataFolder()}`, `/cmd:${writeScript(folder, ['', '', '', 'news@sender.test'])}`],
                                        120000, unreachable);
        assert.equal(failed.signal, null, failed.stderr);
        assert.equal(failed.code, 0, failed.stderr);
        assert.ok(failed.stderr.includes('No outgoing SMTP Server was specified.'), failed.stderr);

        const window = await runProgram([`/path:${dataFolder()}`], 120000, unreachable);
        assert.equal(window.signal, null, window.stderr);
        assert.equal(window.code, 0, window.stderr);
        assert.match(window.stderr, /the display :987 cannot be reached/);
    } finally {
        await server.close();
    }
});
