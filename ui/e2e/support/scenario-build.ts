// Makes the scenario saves that the browser tests start from, through the command-line client
// and so through the real router: one league played from its first preseason through two
// seasons, with a copy of the save taken off at each state a scenario names. The copies are kept
// under build/main/e2e-scenarios/<key>/, the key made of the two binaries and this file, so a
// new build (or a changed recipe) makes them again and every later test file only copies them.
import { spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  closeSync,
  copyFileSync,
  existsSync,
  mkdirSync,
  openSync,
  readdirSync,
  readFileSync,
  renameSync,
  rmSync,
  statSync,
  unlinkSync,
  writeFileSync,
} from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

import { gameBinary } from './game.ts';

export const SCENARIO_NAMES = [
  'preseason',
  'regular_season',
  'postseason',
  'postseason_wrap',
  'program_investment',
  'roster_attrition',
  'recruiting_week_1',
  'recruiting_week_2',
  'recruiting_week_4',
  'recruiting_week_5',
  'recruiting_week_6',
  'class_rankings',
  'development',
] as const;
export type ScenarioName = (typeof SCENARIO_NAMES)[number];

export interface ScenarioEntry {
  name: ScenarioName;
  // The save's folder (an XDG_DATA_HOME), relative to the manifest.
  folder: string;
  saveId: string;
  saveName: string;
  programId: number;
  school: string;
  year: number;
  phase: string;
  week: number | null;
  recruitingWeek: number;
  signingWave: number;
  // The user's game waiting on Game Day, if any.
  gameId: number | null;
  standing: 'alive' | 'out' | 'champion' | null;
  // In the postseason: the programs of the national field.
  field?: number;
}

export interface ScenarioManifest {
  key: string;
  universe: string;
  builtAt: string;
  buildSeconds: number;
  scenarios: Record<ScenarioName, ScenarioEntry>;
}

const here = fileURLToPath(new URL('.', import.meta.url));
const buildDir = resolve(dirname(gameBinary), '..');
export const cliBinary = process.env.QUILL_CLI ?? join(buildDir, 'cli', 'quillabend-cli');
export const scenariosRoot = join(buildDir, 'e2e-scenarios');

const APP_FOLDER = 'com.quillabend.cbb';
// The shipped universe of 365 programs, with the rules' field of 68; no firing, so that the
// coach keeps the job whatever two seasons of the staff's own decisions bring.
const UNIVERSE = 'builtin';
const RULES = { field: 68, coach_firing: false };
const SKILLS = { recruiting: 34, scouting: 33, development: 33 };
const BRACKET_TRIES = 4;
const STALE_MS = 10 * 60_000;

interface GameState {
  save_id: string;
  name: string;
  year: number;
  phase: string;
  user_program_id: number | null;
  week: number | null;
  recruiting_week: number;
  signing_wave: number;
  game_day: { game_id: number; started: boolean } | null;
  standing: 'alive' | 'out' | 'champion' | null;
}

interface ProgramCard {
  id: number;
  school: string;
  prestige: number;
  team_ovr: number;
}

interface Bracket {
  stage: string;
  teams: { program_id: number }[];
}

// One session of the client: "COMMAND ARGS-JSON" lines in, "ok JSON" or "err JSON" lines out.
class Cli {
  private readonly child: ChildProcessWithoutNullStreams;
  private readonly answers: string[] = [];
  private waiting: ((line: string | null) => void) | null = null;
  private stderr = '';
  private ended = false;

  constructor(dataHome: string) {
    this.child = spawn(cliBinary, [], { env: { ...process.env, XDG_DATA_HOME: dataHome }, stdio: 'pipe' });
    this.child.stderr.on('data', (chunk: Buffer) => (this.stderr += chunk.toString()));
    createInterface({ input: this.child.stdout, crlfDelay: Infinity }).on('line', (line) => this.hand(line));
    this.child.on('close', () => {
      this.ended = true;
      this.hand(null);
    });
  }

  private hand(line: string | null) {
    const take = this.waiting;
    if (take) {
      this.waiting = null;
      take(line);
    } else if (line !== null) this.answers.push(line);
  }

  private next(): Promise<string | null> {
    const line = this.answers.shift();
    if (line !== undefined) return Promise.resolve(line);
    if (this.ended) return Promise.resolve(null);
    return new Promise((done) => (this.waiting = done));
  }

  async call<T = unknown>(command: string, args: object = {}): Promise<T> {
    this.child.stdin.write(`${command} ${JSON.stringify(args)}\n`);
    const line = await this.next();
    if (line === null) throw new Error(`quillabend-cli ended during ${command}\n${this.stderr}`);
    if (line.startsWith('ok ')) return JSON.parse(line.slice(3)) as T;
    const text = line.startsWith('err ') ? JSON.parse(line.slice(4)) : line;
    throw new Error(`${command} ${JSON.stringify(args).slice(0, 200)}: ${String(text)}`);
  }

  async end(): Promise<void> {
    if (this.ended) return;
    const closed = new Promise<void>((done) => this.child.once('close', () => done()));
    this.child.stdin.end();
    await closed;
  }
}

const savesOf = (dataHome: string) => join(dataHome, APP_FOLDER, 'saves');

// The league of the chain: a save of the universe with its strongest program by roster (the
// likeliest to be in the national field), or the next one down on a later try.
async function startLeague(cli: Cli, name: string, rank: number) {
  const universe = await cli.call('universe_detail', { id: UNIVERSE });
  const created = await cli.call<GameState>('create_save', { name, universe, rules: RULES });
  const programs = await cli.call<ProgramCard[]>('list_programs');
  const ranked = [...programs].sort((a, b) => b.team_ovr - a.team_ovr || b.prestige - a.prestige || a.id - b.id);
  const program = ranked[rank % ranked.length]!;
  await cli.call('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Quill', ...SKILLS });
  return { saveId: created.save_id, program };
}

// Days of the postseason until the national brackets are drawn: then the user's standing and
// the field's size.
async function toNationalField(cli: Cli): Promise<{ state: GameState; field: number }> {
  for (let day = 0; day < 80; day++) {
    const brackets = await cli.call<Bracket[]>('brackets');
    const national = brackets.filter((b) => b.stage !== 'conference');
    if (national.length > 0) {
      const field = new Set(national.flatMap((b) => b.teams.map((t) => t.program_id))).size;
      return { state: await cli.call<GameState>('game_state'), field };
    }
    await cli.call('sim', { scope: 'day' });
  }
  throw new Error('the national brackets were never drawn');
}

async function playRegularSeason(cli: Cli) {
  await cli.call('advance');
  await cli.call('sim', { scope: 'phase' });
}

async function recruitingWeek(cli: Cli) {
  await cli.call('auto_recruit_week');
  await cli.call('end_recruiting_week');
}

async function buildInto(out: string, log: (line: string) => void): Promise<Record<ScenarioName, ScenarioEntry>> {
  const entries: Partial<Record<ScenarioName, ScenarioEntry>> = {};
  const chainHome = join(out, '.chain');
  mkdirSync(chainHome, { recursive: true });
  const cli = new Cli(chainHome);
  try {
    // A closed save is one whole file; it is copied, then opened again to go on.
    const snapshot = async (name: ScenarioName, school: string, extra: Partial<ScenarioEntry> = {}) => {
      const state = await cli.call<GameState>('game_state');
      await cli.call('close_save');
      const saves = savesOf(join(out, name));
      mkdirSync(saves, { recursive: true });
      for (const suffix of ['', '-wal', '-shm']) {
        const file = join(savesOf(chainHome), `${state.save_id}.sqlite${suffix}`);
        if (existsSync(file)) copyFileSync(file, join(saves, `${state.save_id}.sqlite${suffix}`));
      }
      await cli.call('open_save', { id: state.save_id });
      entries[name] = {
        name,
        folder: name,
        saveId: state.save_id,
        saveName: state.name,
        programId: state.user_program_id ?? 0,
        school,
        year: state.year,
        phase: state.phase,
        week: state.week,
        recruitingWeek: state.recruiting_week,
        signingWave: state.signing_wave,
        gameId: state.game_day?.game_id ?? null,
        standing: state.standing,
        ...extra,
      };
      log(`${name}: ${state.year} ${state.phase}`);
    };

    const { program } = await startLeague(cli, 'Scenario League', 0);
    const school = program.school;
    await snapshot('preseason', school);

    // Year one: the user's game of week six made the one waiting, then handed back to the sim.
    await cli.call('advance');
    await cli.call('sim', { scope: { to_week: 6 } });
    const waiting = await cli.call<GameState>('play_next_game');
    if (!waiting.game_day) throw new Error('play_next_game left no game waiting');
    await snapshot('regular_season', school);
    await cli.call('set_managed', { gameId: waiting.game_day.game_id, on: false });
    await cli.call('sim', { scope: 'phase' });

    await cli.call('advance');
    const drawn = await toNationalField(cli);
    if (drawn.state.standing === 'alive') await snapshot('postseason', school, { field: drawn.field });
    await cli.call('sim', { scope: 'phase' });
    await cli.call('advance');

    // The rest of year one as the staff runs it, to the second preseason.
    for (let i = 0; i < 3; i++) await cli.call('advance');
    for (let week = 1; week <= 4; week++) await recruitingWeek(cli);
    await cli.call('finish_signing');
    for (let i = 0; i < 3; i++) await cli.call('advance');

    // Year two, closed into its review with two seasons of history, then every off-season state.
    await playRegularSeason(cli);
    await cli.call('advance');
    await cli.call('sim', { scope: 'phase' });
    await cli.call('advance');
    await snapshot('postseason_wrap', school);
    await cli.call('advance');
    await snapshot('program_investment', school);
    await cli.call('advance');
    await snapshot('roster_attrition', school);
    await cli.call('advance');
    await snapshot('recruiting_week_1', school);
    await recruitingWeek(cli);
    await snapshot('recruiting_week_2', school);
    await recruitingWeek(cli);
    await recruitingWeek(cli);
    await snapshot('recruiting_week_4', school);
    await recruitingWeek(cli);
    await snapshot('recruiting_week_5', school);
    await cli.call('finish_signing');
    await snapshot('recruiting_week_6', school);
    await cli.call('advance');
    await snapshot('class_rankings', school);
    await cli.call('advance');
    await snapshot('development', school);

    // Out of the field in the long league: leagues of their own until the user is in it.
    for (let attempt = 1; !entries.postseason && attempt <= BRACKET_TRIES; attempt++) {
      await cli.call('close_save');
      const league = await startLeague(cli, `Scenario Bracket ${attempt}`, attempt);
      await playRegularSeason(cli);
      await cli.call('advance');
      const again = await toNationalField(cli);
      log(`postseason try ${attempt}: ${league.program.school} ${again.state.standing}`);
      if (again.state.standing === 'alive') await snapshot('postseason', league.program.school, { field: again.field });
    }
    if (!entries.postseason) throw new Error(`the user's program missed the national field ${BRACKET_TRIES + 1} times`);
    await cli.call('close_save');
  } finally {
    await cli.end();
  }
  rmSync(chainHome, { recursive: true, force: true });
  return entries as Record<ScenarioName, ScenarioEntry>;
}

function cacheKey(): string {
  const hash = createHash('sha256');
  for (const file of [gameBinary, cliBinary]) {
    const st = statSync(file);
    hash.update(`${file}\0${st.size}\0${st.mtimeMs}\0`);
  }
  hash.update(readFileSync(join(here, 'scenario-build.ts')));
  return hash.digest('hex').slice(0, 16);
}

const alive = (pid: number) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch (e) {
    return (e as NodeJS.ErrnoException).code === 'EPERM';
  }
};

const sleep = (ms: number) => new Promise((done) => setTimeout(done, ms));

function readManifest(dir: string): ScenarioManifest | null {
  try {
    return JSON.parse(readFileSync(join(dir, 'manifest.json'), 'utf8')) as ScenarioManifest;
  } catch {
    return null;
  }
}

// Builds under a lock file (so that test files started together build once) into a temporary
// folder renamed into place whole, so that a reader sees all the scenarios or none.
async function buildLocked(key: string, dir: string): Promise<ScenarioManifest> {
  const lock = join(scenariosRoot, `${key}.lock`);
  const deadline = Date.now() + 30 * 60_000;
  for (;;) {
    const done = readManifest(dir);
    if (done) return done;
    let fd: number;
    try {
      fd = openSync(lock, 'wx');
    } catch (e) {
      if ((e as NodeJS.ErrnoException).code !== 'EEXIST') throw e;
      const holder = Number(readFileSync(lock, 'utf8').trim());
      if (Number.isInteger(holder) && holder > 0 && !alive(holder)) rmSync(lock, { force: true });
      else if (Date.now() > deadline) throw new Error(`the scenarios stayed locked by process ${holder}`);
      else await sleep(500);
      continue;
    }
    try {
      writeFileSync(fd, String(process.pid));
      closeSync(fd);
      const already = readManifest(dir);
      if (already) return already;
      const tmp = join(scenariosRoot, `.build-${key}-${process.pid}`);
      rmSync(tmp, { recursive: true, force: true });
      mkdirSync(tmp, { recursive: true });
      const t0 = performance.now();
      process.stderr.write(`building the e2e scenarios in ${tmp}\n`);
      const scenarios = await buildInto(tmp, (line) => process.stderr.write(`  ${line}\n`)).catch((e: unknown) => {
        rmSync(tmp, { recursive: true, force: true });
        throw e;
      });
      const manifest: ScenarioManifest = {
        key,
        universe: UNIVERSE,
        builtAt: new Date().toISOString(),
        buildSeconds: Math.round((performance.now() - t0) / 100) / 10,
        scenarios,
      };
      writeFileSync(join(tmp, 'manifest.json'), `${JSON.stringify(manifest, null, 2)}\n`);
      renameSync(tmp, dir);
      process.stderr.write(`built the e2e scenarios in ${manifest.buildSeconds} s\n`);
      // The scenarios of older builds go, once a test still copying from them has had its time.
      for (const old of readdirSync(scenariosRoot)) {
        const path = join(scenariosRoot, old);
        if (old !== key && /^[0-9a-f]{16}$/.test(old) && Date.now() - statSync(path).mtimeMs > STALE_MS)
          rmSync(path, { recursive: true, force: true });
      }
      return manifest;
    } finally {
      try {
        unlinkSync(lock);
      } catch {
        // Already gone.
      }
    }
  }
}

let built: Promise<{ dir: string; manifest: ScenarioManifest }> | null = null;

// The scenarios of this build: their folder and manifest, made first when missing.
export function builtScenarios(): Promise<{ dir: string; manifest: ScenarioManifest }> {
  built ??= (async () => {
    mkdirSync(scenariosRoot, { recursive: true });
    const key = cacheKey();
    const dir = join(scenariosRoot, key);
    return { dir, manifest: await buildLocked(key, dir) };
  })();
  built.catch(() => (built = null));
  return built;
}
