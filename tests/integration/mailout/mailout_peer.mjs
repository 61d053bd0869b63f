// The peers of the mailout integration tests: a real smtp-server on 127.0.0.1
// that parses every message with mailparser, and a runner for the real program
// in command mode with a data folder of its own.
import { SMTPServer } from 'smtp-server';
import { simpleParser } from 'mailparser';
import { spawn } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const USER = 'ann';
export const PASSWORD = 'Tr0ub4dor&3';

// options: size (announced SIZE), authMethods (then login is required),
// refuse (recipient addresses answered with 550), no8BitMime (8BITMIME not offered),
// hideSMTPUTF8 (SMTPUTF8 is offered unless it is true), noPipelining (PIPELINING
// not offered: the lock-step dialogue).
export async function startServer(options = {}) {
    const received = [];
    const connections = [];
    const auths = [];
    const server = new SMTPServer({
        secure: false,
        hideSTARTTLS: true,
        hide8BITMIME: options.no8BitMime ?? false,
        hideSMTPUTF8: options.hideSMTPUTF8 ?? false,
        hidePIPELINING: options.noPipelining ?? false,
        disabledCommands: options.authMethods ? ['STARTTLS'] : ['STARTTLS', 'AUTH'],
        authMethods: options.authMethods ?? [],
        authOptional: !options.authMethods,
        size: options.size ?? 0,
        logger: false,
        onConnect(session, callback) {
            connections.push(session.id);
            callback();
        },
        onAuth(auth, session, callback) {
            const accepted = auth.username === USER &&
                (auth.method === 'CRAM-MD5' ? auth.validatePassword(PASSWORD)
                                            : auth.password === PASSWORD);
            auths.push({ method: auth.method, accepted });
            if (!accepted)
                return callback(new Error('Invalid username or password'));
            callback(null, { user: auth.username });
        },
        onRcptTo(address, session, callback) {
            if ((options.refuse ?? []).includes(address.address)) {
                const error = new Error('No such mailbox here');
                error.responseCode = 550;
                return callback(error);
            }
            callback();
        },
        onData(stream, session, callback) {
            const chunks = [];
            stream.on('data', (chunk) => chunks.push(chunk));
            stream.on('end', async () => {
                const raw = Buffer.concat(chunks);
                if (stream.sizeExceeded) {
                    const error = new Error('Message too big');
                    error.responseCode = 552;
                    return callback(error);
                }
                received.push({
                    connection: session.id,
                    from: session.envelope.mailFrom.address,
                    body: session.envelope.mailFrom.args?.BODY,
                    smtpUtf8: session.envelope.mailFrom.args?.SMTPUTF8 === true,
                    to: session.envelope.rcptTo.map((rcpt) => rcpt.address),
                    raw,
                    parsed: await simpleParser(raw),
                });
                callback();
            });
        },
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        address: `127.0.0.1:${server.server.address().port}`,
        received,
        connections,
        auths,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

export function scratchFolder() {
    return mkdtempSync(join(tmpdir(), 'postvane-mailout-'));
}

// A data folder holding postvane.ini with these settings (no log file of its own).
export function dataFolder(settings = {}) {
    const folder = scratchFolder();
    const values = { LogFile: '', TagText: '.', Computer: 'client.test', ...settings };
    const lines = ['[Settings]', ...Object.entries(values).map(([key, value]) => `${key}=${value}`)];
    writeFileSync(join(folder, 'postvane.ini'), lines.join('\r\n') + '\r\n');
    return folder;
}

// The ten script lines (missing ones empty), written with CR LF unless told otherwise.
export function writeScript(folder, lines, lineEnd = '\r\n') {
    const path = join(folder, 'job.txt');
    writeFileSync(path, lines.map((line) => line + lineEnd).join(''));
    return path;
}

// Runs the program with these arguments; resolves to { code, stdout, stderr }.
export function runProgram(args, timeoutMs = 120000, environment = {}) {
    return new Promise((resolve, reject) => {
        const child = spawn(process.env.POSTVANE_PROGRAM, args, {
            // A private runtime folder: no other copy (a user's, another test's)
            // can take the run over through the single-instance socket.
            env: { ...process.env, DISPLAY: '', WAYLAND_DISPLAY: '',
                   XDG_RUNTIME_DIR: scratchFolder(), ...environment },
        });
        let stdout = '';
        let stderr = '';
        child.stdout.on('data', (data) => (stdout += data));
        child.stderr.on('data', (data) => (stderr += data));
        const timer = setTimeout(() => child.kill('SIGKILL'), timeoutMs);
        child.on('error', reject);
        child.on('close', (code, signal) => {
            clearTimeout(timer);
            resolve({ code, signal, stdout, stderr });
        });
    });
}

// The texts of the log lines, without date and time ("" for the empty lines).
export function logTexts(path) {
    if (!existsSync(path))
        return [];
    return readFileSync(path, 'utf8').split('\r\n').slice(0, -1)
        .map((line) => (line.length >= 20 ? line.slice(20) : line));
}
