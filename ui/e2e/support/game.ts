// Starts the built game in loopback mode (no display) with a data folder of its own, and reads
// the address it prints. The folder is a fresh empty one, or one prepared beforehand (a scenario's
// copy); either way it belongs to the game and is removed when the game exits.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
export const gameBinary = process.env.QUILL_BIN ?? resolve(here, '../../../build/main/shell/quillabend');

export interface StartOptions {
  // A data folder (the XDG_DATA_HOME) holding saves already; removed when the game exits.
  dataFolder?: string;
}

export interface RunningGame {
  address: string; // as printed, with the key
  dataFolder: string;
  origin: string;
  port: number;
  key: string;
  process: ChildProcess;
  stderr: () => string;
  exited: Promise<number | null>;
  stop: () => Promise<number | null>;
}

export async function startGame(options: StartOptions = {}): Promise<RunningGame> {
  const data = options.dataFolder ?? mkdtempSync(join(tmpdir(), 'quill-e2e-'));
  const env: NodeJS.ProcessEnv = { ...process.env, XDG_DATA_HOME: data };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const child = spawn(gameBinary, [], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  let err = '';
  child.stderr!.on('data', (chunk: Buffer) => (err += chunk.toString()));
  const exited = new Promise<number | null>((done) =>
    child.on('exit', (code) => {
      rmSync(data, { recursive: true, force: true });
      done(code);
    }),
  );
  const address = await new Promise<string>((done, fail) => {
    const timer = setTimeout(() => fail(new Error(`no address within 20 s\n${out}\n${err}`)), 20_000);
    child.stdout!.on('data', (chunk: Buffer) => {
      out += chunk.toString();
      const m = /(http:\/\/127\.0\.0\.1:\d+\/\?key=\S+)/.exec(out);
      if (m) {
        clearTimeout(timer);
        done(m[1]!);
      }
    });
    child.on('error', (e) => fail(e));
    void exited.then((code) => fail(new Error(`the game exited (${code}) before serving\n${err}`)));
  });
  const url = new URL(address);
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
    return exited;
  };
  return {
    address,
    dataFolder: data,
    origin: url.origin,
    port: Number(url.port),
    key: url.searchParams.get('key') ?? '',
    process: child,
    stderr: () => err,
    exited,
    stop,
  };
}
