// The real program in command mode, interrupted and run again against a real
// smtp-server: nobody is lost, at most the one message in doubt goes out twice,
// a completed job starts afresh, /fresh starts afresh, and temporary refusals are
// tried again within the run.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { SMTPServer } from 'smtp-server';
import { dataFolder, scratchFolder, writeScript, runProgram, logTexts } from './mailout_peer.mjs';

// A server that keeps only who got a message. deferRcpt / deferData: address ->
// how many 450 answers to RCPT TO / 451 answers after the data it gets first.
async function startCountingServer({ deferRcpt = {}, deferData = {} } = {}) {
    const delivered = new Map();
    let total = 0;
    const waiting = [];
    const server = new SMTPServer({
        secure: false, hideSTARTTLS: true, disabledCommands: ['STARTTLS', 'AUTH'],
        authOptional: true, logger: false,
        onRcptTo(address, session, callback) {
            if ((deferRcpt[address.address] ?? 0) > 0) {
                deferRcpt[address.address] -= 1;
                const error = new Error('Greylisted, try again later');
                error.responseCode = 450;
                return callback(error);
            }
            callback();
        },
        onData(stream, session, callback) {
            stream.on('data', () => {});
            stream.on('end', () => {
                const to = session.envelope.rcptTo[0].address;
                if ((deferData[to] ?? 0) > 0) {
                    deferData[to] -= 1;
                    const error = new Error('Try again later');
                    error.responseCode = 451;
                    return callback(error);
                }
                delivered.set(to, (delivered.get(to) ?? 0) + 1);
                total += 1;
                for (const wait of waiting.splice(0))
                    wait();
                callback(null, `Ok: queued as Q${total}`);
            });
        },
    });
    // A client killed with replies still unread resets its connection (more likely
    // with pipelined commands): a server shrugs that off.
    server.on('error', () => {});
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        address: `127.0.0.1:${server.server.address().port}`,
        delivered,
        total: () => total,
        // Resolves once at least `count` messages were kept.
        reached: (count) => new Promise((resolve) => {
            const check = () => (total >= count ? resolve() : waiting.push(check));
            check();
        }),
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

function addresses(count) {
    return Array.from({ length: count }, (_, index) => `r${index + 1}@list.test`);
}

function job(server, list, settings = {}) {
    const folder = scratchFolder();
    const body = join(folder, 'body.txt');
    writeFileSync(body, 'Hello,\r\nthis is the newsletter.\r\n');
    const script = writeScript(folder, [server.address, '', '', 'news@sender.test', 'News',
                                        list.join(','), 'Newsletter', 'text/plain;UTF-8', body, '']);
    return { data: dataFolder(settings), script, logPath: join(folder, 'run.log') };
}

function run({ data, script, logPath }, extra = []) {
    return runProgram([`/path:${data}`, `/cmd:${script}`, `/log:${logPath}`, ...extra], 240000);
}

// Starts the program and sends it `signal` once the server kept `after` messages.
function runAndSignal({ data, script, logPath }, server, after, signal, extra = []) {
    return new Promise((resolve, reject) => {
        const child = spawn(process.env.POSTVANE_PROGRAM,
                            [`/path:${data}`, `/cmd:${script}`, `/log:${logPath}`, ...extra], {
            env: { ...process.env, DISPLAY: '', WAYLAND_DISPLAY: '',
                   XDG_RUNTIME_DIR: scratchFolder() },
            stdio: 'ignore',
        });
        child.on('error', reject);
        child.on('close', (code, received) => resolve({ code, signal: received }));
        server.reached(after).then(() => child.kill(signal));
    });
}

function assertEveryoneOnceAtMostOneTwice(server, list) {
    let twice = 0;
    for (const address of list) {
        const times = server.delivered.get(address) ?? 0;
        assert.ok(times >= 1, `${address} got nothing`);
        assert.ok(times <= 2, `${address} got ${times}`);
        twice += times === 2 ? 1 : 0;
    }
    assert.ok(twice <= 1, `${twice} addresses got the message twice`);
    return twice;
}

for (const signal of ['SIGKILL', 'SIGTERM']) {
    test(`${signal} at a random moment of 2,000 addresses, run again: nobody lost, no more than one twice`, async () => {
        const server = await startCountingServer();
        try {
            const list = addresses(2000);
            const files = job(server, list);
            const after = 50 + Math.floor(Math.random() * 1900);
            const first = await runAndSignal(files, server, after, signal);
            assert.ok(server.total() < 2000, 'the run was interrupted before its end');
            if (signal === 'SIGTERM') {
                assert.equal(first.code, 0, 'SIGTERM stops the mailout cleanly');
                assert.ok(logTexts(files.logPath).some((line) => line.startsWith('The mailout was stopped.')));
            }
            const sentBefore = server.total();
            const again = await run(files);
            assert.equal(again.code, 0, again.stderr);
            const log = logTexts(files.logPath);
            assert.ok(log.some((line) => line.startsWith('Resuming the interrupted mailout: ')), log.join('\n'));
            assert.ok(log.includes('2000 of 2000 sent, 0 failed, 0 deferred.'), log.slice(-5).join('\n'));
            const twice = assertEveryoneOnceAtMostOneTwice(server, list);
            if (signal === 'SIGTERM')
                assert.equal(twice, 0, 'a clean stop leaves nobody in doubt');
            assert.equal(server.total(), 2000 + twice);
            assert.ok(server.total() - sentBefore <= 2000 - sentBefore + 1);
        } finally {
            await server.close();
        }
    });
}

test('a completed job run again goes to everyone; /fresh ignores an interrupted one', async () => {
    // r3 is refused for a long time: the run waits for it and is stopped in the wait.
    const server = await startCountingServer({ deferRcpt: { 'r3@list.test': 100 } });
    try {
        const list = addresses(5);
        const files = job(server, list, { RetryDelays: '600' });
        const stopped = await runAndSignal(files, server, 4, 'SIGTERM');
        assert.equal(stopped.code, 0);
        assert.ok(logTexts(files.logPath).includes(
            'The mailout was stopped. 4 of 5 sent, 0 failed, 1 deferred.'), logTexts(files.logPath).join('\n'));

        // /fresh: the interrupted job is not resumed; everyone gets it again (and the
        // run is stopped again while it waits for r3).
        server.delivered.clear();
        const fresh = await runAndSignal(files, server, 8, 'SIGTERM', ['/fresh']);
        assert.equal(fresh.code, 0);
        assert.ok(!logTexts(files.logPath).some((line) => line.startsWith('Resuming')));
        for (const address of list.filter((a) => a !== 'r3@list.test'))
            assert.equal(server.delivered.get(address), 1, address);
    } finally {
        await server.close();
    }
    const complete = await startCountingServer();
    try {
        const list = addresses(5);
        const files = job(complete, list);
        assert.equal((await run(files)).code, 0);
        assert.equal((await run(files)).code, 0);
        for (const address of list)
            assert.equal(complete.delivered.get(address), 2, `${address}: a completed job starts afresh`);
        assert.ok(!logTexts(files.logPath).some((line) => line.startsWith('Resuming')));
    } finally {
        await complete.close();
    }
});

test('4xx to RCPT for some and after the data for others: tried again, each delivered once', async () => {
    const server = await startCountingServer({
        deferRcpt: { 'r2@list.test': 1, 'r4@list.test': 2 },
        deferData: { 'r5@list.test': 1 },
    });
    try {
        const list = addresses(6);
        const files = job(server, list, { RetryDelays: '1,2' });
        const result = await run(files);
        assert.equal(result.code, 0, result.stderr);
        for (const address of list)
            assert.equal(server.delivered.get(address), 1, address);
        const log = logTexts(files.logPath);
        assert.ok(log.includes("'r2@list.test' was deferred by the server (450 Greylisted, try again later); next try in 1 s."), log.join('\n'));
        assert.ok(log.includes("'r4@list.test' was deferred by the server (450 Greylisted, try again later); next try in 2 s."));
        assert.ok(log.includes("'r5@list.test' was deferred by the server (451 Try again later); next try in 1 s."));
        assert.ok(log.includes('6 of 6 sent, 0 failed, 0 deferred.'));
    } finally {
        await server.close();
    }
});
