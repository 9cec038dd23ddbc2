// The serve script against a class's worst clients, without a browser: request lines and headers
// it must answer at once or refuse, the answers to a returning client, links out of the folder
// (a compressed copy among them), and slow clients by the thousand, with its default bounds and
// with short ones: a real client is served at once throughout, the silent and the slow are
// closed within their bounds, and the threads, descriptors and CPU time stay few.
//
//   node serve_test.mjs <page folder> <serve script>

import {
    mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, symlinkSync, writeFileSync,
} from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { startServeScript } from './page_harness.mjs';

const [pageDir, serveScript] = process.argv.slice(2);
if (!pageDir || !serveScript) {
    console.error('usage: node serve_test.mjs <page folder> <serve script>');
    process.exit(2);
}

const failures = [];
function check(condition, what) {
    console.log(`${condition ? 'PASS' : 'FAIL'}: ${what}`);
    if (!condition) {
        failures.push(what);
    }
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The script on a free port of loopback, under a descriptor limit when one is given.
async function startServe(folder, options = [], nofile = undefined) {
    const served = await startServeScript(serveScript, folder, options, nofile);
    return { ...served, stop: () => served.child.kill('SIGKILL') };
}

const threads = (pid) => readdirSync(`/proc/${pid}/task`).length;
const descriptors = (pid) => readdirSync(`/proc/${pid}/fd`).length;
// The CPU time the process has used, in clock ticks (user and system).
function cpuTicks(pid) {
    const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
    return Number(fields[11]) + Number(fields[12]);
}

// Sends raw bytes and collects what comes back until the server closes or `seconds` pass; the
// status is the one of the status line, if there is one.
function exchange(port, bytes, seconds = 5) {
    return new Promise((done) => {
        const started = Date.now();
        const socket = connect({ host: '127.0.0.1', port });
        const chunks = [];
        let finished = false;
        const end = (how) => {
            if (finished) {
                return;
            }
            finished = true;
            clearTimeout(timer);
            socket.destroy();
            const data = Buffer.concat(chunks);
            const text = data.toString('latin1');
            const head = text.split('\r\n\r\n')[0];
            const status = head.match(/^HTTP\/1\.[01] (\d{3}) /);
            const headers = Object.fromEntries(head.split('\r\n').slice(1)
                .map((line) => line.split(/:\s*/)).map(([name, ...value]) => [name.toLowerCase(), value.join(':')]));
            done({ how, ms: Date.now() - started, status: status ? Number(status[1]) : undefined,
                firstLine: text.split('\r\n')[0], headers, body: data.subarray(text.indexOf('\r\n\r\n') + 4) });
        };
        const timer = setTimeout(() => end('timed out'), seconds * 1000);
        socket.on('data', (chunk) => chunks.push(chunk));
        socket.on('end', () => end('closed'));
        socket.on('error', (error) => end(error.code));
        socket.on('connect', () => socket.write(bytes));
    });
}

const get = (port, path, headers = {}, seconds = 5) => exchange(port,
    `GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\n${Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join('')}\r\n`,
    seconds);

// Request lines and headers that no browser sends: each answered with a status line, at once.
async function protocolCases(port) {
    const huge = `GET /kestrin1.html HTTP/1.0\r\n${
        [...Array(99)].map((_, i) => `X-Filler-${i}: ${'a'.repeat(65000)}\r\n`).join('')}\r\n`;
    const cases = [
        ['an HTTP/2.0 request line', 'GET /kestrin1.html HTTP/2.0\r\nHost: x\r\n\r\n', [505]],
        ['an HTTP/9.9 request line', 'GET /kestrin1.html HTTP/9.9\r\nHost: x\r\n\r\n', [505]],
        ['a bare HTTP/0.9 "GET /" line', 'GET /\r\n', [400, 505]],
        ['a request line of 20 000 bytes', `GET /${'a'.repeat(20000)} HTTP/1.1\r\n\r\n`, [414]],
        ['99 headers of 65 KB', huge, [431]],
        ['a garbled request line', 'HELLO\r\n\r\n', [400]],
    ];
    for (const [what, bytes, statuses] of cases) {
        const answer = await exchange(port, bytes, 10);
        check(statuses.includes(answer.status) && answer.ms < 2000,
            `serve: ${what} is answered ${statuses.join(' or ')} with a status line at once `
            + `(${JSON.stringify(answer.firstLine.slice(0, 60))}, ${answer.how} after ${answer.ms} ms)`);
    }
}

// A returning client's copy: its tag or a date not before the file's change says it is current.
async function conditionalCases(port) {
    const first = await get(port, '/kestrin1.js', { 'Accept-Encoding': 'br' });
    const tag = first.headers.etag;
    check(first.status === 200 && /^(W\/)?"[^"]+"$/.test(tag ?? ''), `serve: a file is sent with its tag (${tag})`);
    const plain = await get(port, '/kestrin1.js');
    check(plain.headers.etag && plain.headers.etag !== tag,
        `serve: the compressed and the plain copy have tags of their own (${tag}, ${plain.headers.etag})`);
    const modified = Date.parse(first.headers['last-modified']);
    const date = (ms) => new Date(ms).toUTCString();
    const cases = [
        ['its own tag', { 'If-None-Match': tag }, 304],
        ['its tag among others', { 'If-None-Match': `"other", ${tag}` }, 304],
        ['its tag as a weak one', { 'If-None-Match': `W/${tag}` }, 304],
        ['another tag', { 'If-None-Match': '"other"' }, 200],
        ['another tag and a later date',
            { 'If-None-Match': '"other"', 'If-Modified-Since': date(modified + 86400000) }, 200],
        ['the exact date', { 'If-Modified-Since': first.headers['last-modified'] }, 304],
        ['a later date', { 'If-Modified-Since': date(modified + 86400000) }, 304],
        ['an earlier date', { 'If-Modified-Since': date(modified - 86400000) }, 200],
        ['a date that is none', { 'If-Modified-Since': 'yesterday' }, 200],
    ];
    for (const [what, headers, status] of cases) {
        const answer = await get(port, '/kestrin1.js', { 'Accept-Encoding': 'br', ...headers });
        check(answer.status === status && (status !== 304 || answer.body.length === 0),
            `serve: a request with ${what} is answered ${status} (${answer.status}, ${answer.body.length} bytes)`);
    }
}

// A folder whose files, compressed copies or names lead out of it: nothing outside is sent.
async function linkCases() {
    const base = mkdtempSync(join(tmpdir(), 'kestrin1-serve-'));
    const folder = join(base, 'page');
    const secret = 'outside the page folder';
    mkdirSync(folder);
    mkdirSync(join(base, 'elsewhere'));
    writeFileSync(join(base, 'secret.txt'), secret);
    writeFileSync(join(base, 'elsewhere', 'kestrin1.js'), secret);
    writeFileSync(join(folder, 'kestrin1.html'), '<!doctype html><title>Numerical trigonometry</title>');
    writeFileSync(join(folder, 'page_mirror.js'), '// the page\'s own');
    writeFileSync(join(folder, 'qtloader.js'), '// the page\'s own');
    writeFileSync(join(folder, 'kestrin1.svg'), '<svg/>');
    symlinkSync(join(base, 'secret.txt'), join(folder, 'page_mirror.js.br'));
    symlinkSync(join(base, 'secret.txt'), join(folder, 'qtloader.js.gz'));
    symlinkSync(join(base, 'secret.txt'), join(folder, 'linked.txt'));
    symlinkSync(join(base, 'elsewhere'), join(folder, 'sub'));
    // A link to a file in the folder stays inside it.
    symlinkSync('kestrin1.svg', join(folder, 'kestrin1-192.png'));
    const served = await startServe(folder);
    try {
        for (const [path, accept, what] of [
            ['/page_mirror.js', 'br', 'whose .br copy is a link out of the folder'],
            ['/page_mirror.js', 'gzip, deflate, br', 'whose .br copy is a link out of the folder, gzip accepted too'],
            ['/qtloader.js', 'gzip', 'whose .gz copy is a link out of the folder'],
        ]) {
            const answer = await get(served.port, path, { 'Accept-Encoding': accept });
            check(answer.status === 200 && answer.headers['content-encoding'] === undefined
                && answer.body.toString() === '// the page\'s own',
                `serve: ${path} ${what} goes out as itself, never the linked file `
                + `(${answer.status}, ${answer.headers['content-encoding']}, `
                + `${JSON.stringify(answer.body.toString().slice(0, 30))})`);
        }
        for (const path of ['/linked.txt', '/sub/kestrin1.js', '/sub%2fkestrin1.js', '/../secret.txt', '/..%2fsecret.txt',
            '/%2e%2e/secret.txt', '/%2e%2e%2fsecret.txt', '/page_mirror.js.br', '/qtloader.js.gz', '//secret.txt',
            '/..\\secret.txt', `/${'../'.repeat(8)}${base.slice(1)}/secret.txt`, `http://127.0.0.1/../secret.txt`]) {
            const answer = await get(served.port, path, { 'Accept-Encoding': 'gzip, br' });
            check(answer.status === 404 && !answer.body.toString().includes(secret),
                `serve: ${path} is refused (${answer.status})`);
        }
        const inside = await get(served.port, '/kestrin1-192.png');
        check(inside.status === 200 && inside.body.toString() === '<svg/>',
            `serve: a link to a file inside the folder is served (${inside.status})`);
    } finally {
        served.stop();
        rmSync(base, { recursive: true, force: true });
    }
}

// Opens a connection and resolves once it is open; its closing by the server is noted.
function open(port, sockets) {
    return new Promise((done) => {
        const socket = connect({ host: '127.0.0.1', port });
        socket.openedAt = Date.now();
        sockets.push(socket);
        socket.on('error', () => {});
        socket.on('close', () => { socket.closedAt = Date.now(); });
        socket.on('connect', () => done(socket));
        setTimeout(() => done(socket), 10000);
    });
}

// The page, whole, for a real client; its time in ms.
async function realClient(port, what) {
    const answer = await get(port, '/kestrin1.html', { 'Accept-Encoding': 'gzip, br' }, 20);
    const whole = answer.status === 200 && answer.body.toString().includes('Numerical trigonometry');
    check(whole && answer.ms < 1000,
        `serve: ${what}, a real client gets the page within 1 s (${answer.status}, ${answer.how}, ${answer.ms} ms)`);
}

// What a class's broken devices or a pupil's script do: requests sent in part and then nothing,
// one byte every 12 s, and downloads of the program that are never read.
async function slowClients(port, sockets, dribble = 12000) {
    const request = 'GET /kestrin1.html HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nUser-Agent: a pupil\'s script\r\n\r\n';
    const half = await Promise.all([...Array(1000)].map(() => open(port, sockets)));
    half.forEach((socket) => socket.write('GET /kestrin1.html HTTP/1.1\r\nHost: 12'));
    const dribblers = await Promise.all([...Array(16)].map(() => open(port, sockets)));
    for (const socket of dribblers) {
        let sent = 0;
        const next = () => {
            if (!socket.destroyed && sent < request.length) {
                socket.write(request[sent++]);
                socket.dribble = setTimeout(next, dribble);
            }
        };
        next();
    }
    const readers = await Promise.all([...Array(50)].map(() => open(port, sockets)));
    for (const socket of readers) {
        socket.pause();
        socket.write('GET /kestrin1.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n');
    }
    await sleep(1000);
    return { half, dribblers, readers };
}

// Under the default bounds: the real client is served at once, the threads and descriptors
// stay few, and the dribbling requests are closed at the 20 s a request may take.
async function slowClientsByDefault() {
    const served = await startServe(pageDir);
    const pid = served.child.pid;
    const sockets = [];
    try {
        const { dribblers } = await slowClients(served.port, sockets);
        const [busyThreads, busyDescriptors] = [threads(pid), descriptors(pid)];
        await realClient(served.port, 'with 1 000 half requests, 16 one-byte-every-12-s clients and 50 slow readers');
        const wasm = readFileSync(resolve(pageDir, 'kestrin1.wasm.br'));
        const program = await get(served.port, '/kestrin1.wasm', { 'Accept-Encoding': 'br' }, 20);
        check(program.status === 200 && program.body.equals(wasm) && program.ms < 3000,
            `serve: beside them the program arrives whole `
            + `(${program.status}, ${program.body.length} bytes in ${program.ms} ms)`);
        check(busyThreads <= 4, `serve: the slow clients take no thread (${busyThreads} threads)`);
        // 512 connections at most, and the file each of the 50 readers is sent.
        check(busyDescriptors <= 512 + 50 + 40,
            `serve: the descriptors stay bounded by the connections kept (${busyDescriptors})`);
        await sleep(Math.max(0, dribblers[0].openedAt + 23000 - Date.now()));
        const closedAt = dribblers.map((s) => (s.closedAt ? (s.closedAt - s.openedAt) / 1000 : undefined));
        check(closedAt.every((t) => t !== undefined && t >= 19),
            `serve: a request still arriving 20 s after connecting is closed `
            + `(closed after ${closedAt.map((t) => t?.toFixed(1)).join(', ')} s)`);
        await realClient(served.port, 'after them');
    } finally {
        sockets.forEach((s) => { clearTimeout(s.dribble); s.destroy(); });
        served.stop();
    }
}

// With short bounds, each kind of slow client is closed within its bound, the connections are
// kept to the number given, and the server is idle again after them.
async function slowClientsClosed() {
    const [idle, header, send] = [2, 3, 2];
    const served = await startServe(pageDir, ['--idle-seconds', String(idle), '--header-seconds', String(header),
        '--send-seconds', String(send), '--max-connections', '400']);
    const pid = served.child.pid;
    const baseline = descriptors(pid);
    const sockets = [];
    try {
        const { half, dribblers, readers } = await slowClients(served.port, sockets, 1000);
        // 400 connections at most, and the file each of the 50 readers is sent.
        check(descriptors(pid) <= 400 + 50 + baseline,
            `serve: at most 400 connections are kept (${descriptors(pid)} descriptors)`);
        const survivors = half.filter((s) => !s.closedAt).length;
        check(survivors < 400 && half.slice(-100).every((s) => !s.closedAt),
            `serve: past the connections given the one idle longest is closed first `
            + `(${survivors} of the half requests open, the last 100 among them)`);
        await realClient(served.port, 'with short bounds and the slow clients');
        await sleep(Math.max(header, idle, send + 1) * 1000 + 2500);
        const open = (list) => list.filter((s) => !s.closedAt).length;
        check(open(half) === 0, `serve: a half request silent for ${idle} s is closed (${open(half)} open)`);
        check(open(dribblers) === 0 && dribblers.every((s) => s.closedAt - s.openedAt < (header + 1.5) * 1000),
            `serve: a request not whole after ${header} s is closed (${open(dribblers)} open)`);
        const left = descriptors(pid);
        // Resumed, each reader gets what the server had sent before it gave up, then the end.
        const received = await Promise.all(readers.map((socket) => new Promise((done) => {
            let bytes = 0;
            socket.on('data', (chunk) => { bytes += chunk.length; });
            socket.on('close', () => done(bytes));
            socket.on('end', () => done(bytes));
            setTimeout(() => done(bytes), 5000);
            socket.resume();
        })));
        const whole = statSync(resolve(pageDir, 'kestrin1.wasm')).size;
        check(left <= baseline + 2 && received.every((bytes) => bytes < whole),
            `serve: a reader that takes nothing for ${send} s is dropped, and every descriptor is given back `
            + `(${left} against ${baseline} at the start; `
            + `at most ${Math.max(...received)} of ${whole} bytes reached a reader)`);
        await realClient(served.port, 'after them');
    } finally {
        sockets.forEach((s) => { clearTimeout(s.dribble); s.destroy(); });
        served.stop();
    }
}

// Under a descriptor limit of 128, 400 silent connections: the server keeps below the limit,
// closing the oldest, and neither spins nor keeps a real client out.
async function descriptorLimit() {
    const served = await startServe(pageDir, [], 128);
    const pid = served.child.pid;
    const sockets = [];
    try {
        await Promise.all([...Array(400)].map(() => open(served.port, sockets)));
        await sleep(500);
        const ticks = cpuTicks(pid);
        await sleep(2000);
        const used = (cpuTicks(pid) - ticks) / 100;
        check(used < 0.5, `serve: at its descriptor limit it waits and does not spin (${used.toFixed(2)} s of CPU in 2 s)`);
        check(descriptors(pid) < 128, `serve: it keeps below the limit of 128 descriptors (${descriptors(pid)})`);
        await realClient(served.port, 'with 400 silent connections and 128 descriptors');
    } finally {
        sockets.forEach((s) => s.destroy());
        served.stop();
    }
}

async function main() {
    const steps = [
        async () => {
            const served = await startServe(pageDir);
            try {
                await protocolCases(served.port);
                await conditionalCases(served.port);
            } finally {
                served.stop();
            }
        },
        linkCases, slowClientsByDefault, descriptorLimit, slowClientsClosed,
    ];
    for (const step of steps) {
        try {
            await step();
        } catch (error) {
            check(false, `serve: ${error.message}`);
        }
    }
    if (failures.length > 0) {
        console.log(`${failures.length} failure(s)`);
        process.exit(1);
    }
    console.log('the serve script passed');
    process.exit(0);
}

await main();
