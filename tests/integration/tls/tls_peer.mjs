// The peers of the TLS tests: certificates made with the openssl command line
// for this run (a test CA, a good server certificate, one for another name, an
// expired one), a real smtp-server speaking STARTTLS or TLS from the first byte,
// and a recording TCP relay in front of it that keeps every byte the client sent.
import { SMTPServer } from 'smtp-server';
import { simpleParser } from 'mailparser';
import { execFileSync } from 'node:child_process';
import { createServer, connect } from 'node:net';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { scratchFolder } from '../mailout/mailout_peer.mjs';

export const USER = 'ann';
export const PASSWORD = 'Tr0ub4dor&3';

function openssl(folder, args) {
    execFileSync('openssl', args, { cwd: folder, stdio: 'pipe' });
}

// A server certificate signed by the CA of `folder` for the names in `san`.
function serverCertificate(folder, name, san, dates) {
    openssl(folder, ['req', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
                     '-keyout', `${name}.key`, '-out', `${name}.csr`, '-subj', '/CN=PostVane test server']);
    writeFileSync(join(folder, `${name}.ext`), `subjectAltName=${san}\n`);
    if (!dates) {
        openssl(folder, ['x509', '-req', '-in', `${name}.csr`, '-CA', 'ca.pem', '-CAkey', 'ca.key',
                         '-CAcreateserial', '-days', '30', '-extfile', `${name}.ext`, '-out', `${name}.pem`]);
    } else {
        // Only "openssl ca" takes explicit validity dates.
        openssl(folder, ['ca', '-batch', '-config', 'ca.cnf', '-cert', 'ca.pem', '-keyfile', 'ca.key',
                         '-in', `${name}.csr`, '-out', `${name}.pem`, '-notext', '-extfile', `${name}.ext`,
                         '-startdate', dates[0], '-enddate', dates[1]]);
    }
    return { key: readFileSync(join(folder, `${name}.key`)), cert: readFileSync(join(folder, `${name}.pem`)) };
}

export function makeCertificates() {
    const folder = scratchFolder();
    openssl(folder, ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
                     '-keyout', 'ca.key', '-out', 'ca.pem', '-days', '30', '-subj', '/CN=PostVane Test CA',
                     '-addext', 'basicConstraints=critical,CA:TRUE',
                     '-addext', 'keyUsage=critical,keyCertSign,cRLSign']);
    writeFileSync(join(folder, 'index.txt'), '');
    writeFileSync(join(folder, 'serial'), '1000\n');
    writeFileSync(join(folder, 'ca.cnf'), [
        '[ca]', 'default_ca = test', '[test]', 'dir = .', 'database = index.txt', 'new_certs_dir = .',
        'serial = serial', 'default_md = sha256', 'policy = any', 'unique_subject = no',
        '[any]', 'commonName = supplied', ''].join('\n'));
    return {
        caFile: join(folder, 'ca.pem'),
        good: serverCertificate(folder, 'good', 'DNS:localhost,IP:127.0.0.1'),
        otherName: serverCertificate(folder, 'other', 'DNS:other.test'),
        expired: serverCertificate(folder, 'expired', 'DNS:localhost,IP:127.0.0.1',
                                   ['20200101000000Z', '20200201000000Z']),
    };
}

// options: implicit (TLS from the first byte), certificate ({key, cert}),
// noStartTls (STARTTLS not offered). Login (PLAIN, LOGIN) is required.
export async function startTlsServer({ implicit = false, certificate, noStartTls = false } = {}) {
    const received = [];
    const auths = [];
    const connections = [];
    const server = new SMTPServer({
        secure: implicit,
        key: certificate.key,
        cert: certificate.cert,
        hideSTARTTLS: noStartTls,
        disabledCommands: noStartTls ? ['STARTTLS'] : [],
        authMethods: ['PLAIN', 'LOGIN'],
        allowInsecureAuth: noStartTls,
        logger: false,
        onConnect(session, callback) {
            connections.push(session.id);
            callback();
        },
        onAuth(auth, session, callback) {
            const accepted = auth.username === USER && auth.password === PASSWORD;
            auths.push({ method: auth.method, accepted, secure: session.secure });
            if (!accepted)
                return callback(new Error('Invalid username or password'));
            callback(null, { user: auth.username });
        },
        onData(stream, session, callback) {
            const chunks = [];
            stream.on('data', (chunk) => chunks.push(chunk));
            stream.on('end', async () => {
                const raw = Buffer.concat(chunks);
                received.push({ secure: session.secure, to: session.envelope.rcptTo.map((r) => r.address),
                                parsed: await simpleParser(raw) });
                callback();
            });
        },
    });
    server.on('error', () => {}); // refused handshakes are expected here
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const relay = await startRelay(server.server.address().port);
    return {
        port: relay.port,
        received,
        auths,
        connections,
        wire: relay.wire,
        close: async () => {
            await relay.close();
            await new Promise((resolve) => server.close(resolve));
        },
    };
}

// Passes bytes both ways and keeps what the client sent, per connection.
async function startRelay(targetPort) {
    const wire = [];
    const sockets = new Set();
    const relay = createServer((client) => {
        const sent = [];
        wire.push(sent);
        const upstream = connect(targetPort, '127.0.0.1');
        for (const socket of [client, upstream]) {
            sockets.add(socket);
            socket.on('error', () => {});
            socket.on('close', () => sockets.delete(socket));
        }
        client.on('data', (data) => sent.push(data));
        client.pipe(upstream);
        upstream.pipe(client);
    });
    await new Promise((resolve) => relay.listen(0, '127.0.0.1', resolve));
    return {
        port: relay.address().port,
        wire: () => wire.map((chunks) => Buffer.concat(chunks)),
        close: () => new Promise((resolve) => {
            for (const socket of sockets)
                socket.destroy();
            relay.close(resolve);
        }),
    };
}
