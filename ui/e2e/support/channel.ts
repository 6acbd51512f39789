// The page's command channel seen and bent from the test: every POST /invoke/<command> the page
// makes passes one route of ours, which writes it to the call logs and answers it with a fault
// or a fixture when the test asked for one, else lets it through to the game.
import type { Page, Route } from 'playwright-core';

export interface LoggedCall {
  command: string;
  // The JSON body as sent (the command's arguments), or the raw text when it isn't JSON.
  args: unknown;
}

export interface CallLog {
  // Every call since the log started (or was cleared), in the order the page sent them.
  readonly calls: readonly LoggedCall[];
  names(): string[];
  clear(): void;
  stop(): void;
}

interface Override {
  command: string;
  once: boolean;
  status: number;
  body: string;
}

interface Channel {
  logs: Set<LoggedCall[]>;
  overrides: Override[];
}

const channels = new WeakMap<Page, Promise<Channel>>();
const PREFIX = '/invoke/';

function parseBody(text: string | null): unknown {
  if (text === null) return null;
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

async function install(page: Page): Promise<Channel> {
  const channel: Channel = { logs: new Set(), overrides: [] };
  const handle = async (route: Route) => {
    const request = route.request();
    if (request.method() !== 'POST') return route.fallback();
    const command = decodeURIComponent(new URL(request.url()).pathname.slice(PREFIX.length));
    const call: LoggedCall = { command, args: parseBody(request.postData()) };
    for (const log of channel.logs) log.push(call);
    // The newest wish first, as the browser's own routes go.
    let at = channel.overrides.length - 1;
    while (at >= 0 && channel.overrides[at]!.command !== command) at--;
    if (at < 0) return route.fallback();
    const o = channel.overrides[at]!;
    if (o.once) channel.overrides.splice(at, 1);
    return route.fulfill({ status: o.status, contentType: 'application/json', body: o.body });
  };
  await page.route((url) => url.hostname === '127.0.0.1' && url.pathname.startsWith(PREFIX), handle);
  return channel;
}

function channelOf(page: Page): Promise<Channel> {
  let channel = channels.get(page);
  if (!channel) {
    channel = install(page);
    channels.set(page, channel);
  }
  return channel;
}

// Records the commands the page calls from now on.
export async function callLog(page: Page): Promise<CallLog> {
  const channel = await channelOf(page);
  const calls: LoggedCall[] = [];
  channel.logs.add(calls);
  return {
    calls,
    names: () => calls.map((c) => c.command),
    clear: () => void calls.splice(0),
    stop: () => void channel.logs.delete(calls),
  };
}

// The next call of the command fails with the text, as the game's refusals arrive (400 and the
// text as a JSON string); later calls reach the game again.
export async function failOnce(page: Page, command: string, errorText: string): Promise<void> {
  const channel = await channelOf(page);
  channel.overrides.push({ command, once: true, status: 400, body: JSON.stringify(errorText) });
}

// Every call of the command answers the JSON instead of the game's answer, until the returned
// function is called.
export async function answerWith(page: Page, command: string, json: unknown): Promise<() => void> {
  const channel = await channelOf(page);
  const o: Override = { command, once: false, status: 200, body: JSON.stringify(json ?? null) };
  channel.overrides.push(o);
  return () => {
    const at = channel.overrides.indexOf(o);
    if (at >= 0) channel.overrides.splice(at, 1);
  };
}

// The next call of the command waits until the returned function is called, then goes on (to
// the game, or to a fault or fixture asked for), so a test can look at the page meanwhile.
export async function holdOnce(page: Page, command: string): Promise<() => void> {
  let release!: () => void;
  const held = new Promise<void>((done) => (release = done));
  const matches = (url: URL) => url.pathname === `${PREFIX}${command}`;
  let taken = false;
  const hold = async (route: Route) => {
    if (taken) return route.fallback();
    taken = true;
    await held;
    await route.fallback();
    await page.unroute(matches, hold);
  };
  await page.route(matches, hold);
  return release;
}
