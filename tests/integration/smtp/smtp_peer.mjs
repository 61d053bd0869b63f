// Shared pieces of the SMTP integration scripts: a real smtp-server on
// 127.0.0.1 that verifies one user's password and keeps every message it
// receives, and a runner for the C++ driver.
import { SMTPServer } from 'smtp-server';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const USER = 'ann@example.test';
export const PASSWORD = 'Secret#1 with blank';

export async function startServer({ authMethods = ['PLAIN', 'LOGIN', 'CRAM-MD5'], size } = {}) {
    const received = [];
    const auths = [];
    const server = new SMTPServer({
        secure: false,
        disabledCommands: ['STARTTLS'],
        allowInsecureAuth: true,
        authOptional: true,
        authMethods,
        size,
        logger: false,
        onAuth(auth, session, callback) {
            const passwordOk =
                auth.method === 'CRAM-MD5' ? auth.validatePassword(PASSWORD) : auth.password === PASSWORD;
            auths.push({ method: auth.method, accepted: auth.username === USER && passwordOk });
            if (auth.username !== USER || !passwordOk)
                return callback(new Error('Invalid username or password'));
            callback(null, { user: auth.username });
        },
        onData(stream, session, callback) {
            const chunks = [];
            stream.on('data', (chunk) => chunks.push(chunk));
            stream.on('end', () => {
                received.push({
                    from: session.envelope.mailFrom.address,
                    to: session.envelope.rcptTo.map((recipient) => recipient.address),
                    raw: Buffer.concat(chunks),
                });
                callback(null, 'queued');
            });
        },
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', resolve);
    });
    return {
        address: `127.0.0.1:${server.server.address().port}`,
        received,
        auths,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

export function runDriver(mode, options) {
    const driver = process.argv[2];
    const args = [mode, ...Object.entries(options).map(([key, value]) => `${key}=${value}`)];
    return new Promise((resolve) => {
        execFile(driver, args, { timeout: 60000, encoding: 'latin1' }, (error, stdout) => {
            resolve({ code: error ? error.code ?? 1 : 0, stdout });
        });
    });
}

export function scratchFolder() {
    return mkdtempSync(join(tmpdir(), 'postvane-smtp-'));
}

// The log file's lines without their date and time.
export function logLines(path) {
    return readFileSync(path, 'latin1')
        .split('\r\n')
        .filter((line) => line.length > 0)
        .map((line) => line.slice(20));
}
