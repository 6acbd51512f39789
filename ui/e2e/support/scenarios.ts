// Scenario saves for the browser tests: a league at a known point of its seasons, opened in the
// built game from the main menu's save list, so that a screen's test starts where its screen
// matters instead of playing there first.
//
//   const app = await openScenario('recruiting_week_2', { viewport: { width: 1280, height: 800 } });
//   // app.page shows the in-game shell; app.scenario says what the save holds.
//   await app.close();
//
// A file opening many shares one browser: launchBrowser() once, then { browser } in the options.
//
// All of them are one save, "Scenario League" (the shipped 365-program universe, a national
// field of 68, no firing), coached by Pat Quill at the program with the best roster (by team
// overall), with every decision left to the staff. Its first year is 2027.
//
//   preseason           2027 Preseason: the program just chosen, no task done.
//   regular_season      2027 Regular Season, week 6: the user's game of the week waits on Game
//                       Day (the shell opens on it; scenario.gameId is its game).
//   postseason          2027 Postseason: the national brackets of 68 just drawn, the user's team
//                       in them and alive, no national game played yet. (When the main league's
//                       team misses the field this one comes from "Scenario Bracket N", a league
//                       of its own; scenario.saveId says which.)
//   postseason_wrap     2028 Season Review: two seasons closed, so history, records and awards
//                       have two years.
//   program_investment  2028 Budget.
//   roster_attrition    2028 Roster Turnover.
//   recruiting_week_1   2028 Recruiting, Week 1: no target, scout or pitch made yet.
//   recruiting_week_2   2028 Recruiting, Week 2 (the staff ran week 1).
//   recruiting_week_4   2028 Recruiting, Week 4.
//   recruiting_week_5   2028 Recruiting, signing: Wave 1 ahead.
//   recruiting_week_6   2028 Recruiting, signing finished (the class is set).
//   class_rankings      2028 Class Rankings.
//   development         2028 Development.
//
// Seeds come from the clock, so each build's league differs (school, records, recruits): read
// names and numbers from app.scenario or the page, never from this list.
//
// The saves are made once per build by scenario-build.ts through the command-line client (never
// a back door) and kept in build/main/e2e-scenarios/<key>/ with a manifest.json; each
// openScenario works on a copy of its own, so a test may change whatever it likes.
//
// Beside it: channel.ts (callLog, failOnce, answerWith: the page's commands seen, failed or
// answered with a fixture, installed from options.beforeLoad to catch the first calls) and
// screenshot.ts (screenshot(page, name): test-results/screens/<name>-1024.png, -1280.png and -1920.png).
import { cpSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import type { Browser, Page } from 'playwright-core';

import { openApp, type AppPage } from './app-page.ts';
import { builtScenarios, type ScenarioEntry, type ScenarioManifest, type ScenarioName } from './scenario-build.ts';

export { SCENARIO_NAMES, type ScenarioEntry, type ScenarioManifest, type ScenarioName } from './scenario-build.ts';

export interface ScenarioOptions {
  viewport?: { width: number; height: number };
  // Runs on the page before it first loads: the place for callLog, failOnce and answerWith
  // that must see the save open.
  beforeLoad?: (page: Page) => Promise<void> | void;
  // A browser to open the page in (see openApp); one of its own without it.
  browser?: Browser;
}

export interface ScenarioPage extends AppPage {
  scenario: ScenarioEntry;
}

// The manifest of this build's scenarios (made first when missing).
export async function scenarioManifest(): Promise<ScenarioManifest> {
  return (await builtScenarios()).manifest;
}

// A fresh data folder (an XDG_DATA_HOME) holding a copy of the scenario's save.
export async function copyScenario(name: ScenarioName): Promise<{ dataFolder: string; scenario: ScenarioEntry }> {
  const { dir, manifest } = await builtScenarios();
  const scenario = manifest.scenarios[name];
  if (!scenario) throw new Error(`no scenario named ${name}`);
  const dataFolder = mkdtempSync(join(tmpdir(), `quill-e2e-${name}-`));
  cpSync(join(dir, scenario.folder), dataFolder, { recursive: true });
  return { dataFolder, scenario };
}

// Loads the save from the main menu's list, as a user does, and waits for the in-game shell.
export async function loadFromMenu(page: Page, saveName: string): Promise<void> {
  await page.locator('.save-list .save-item', { hasText: saveName }).first().click({ timeout: 20_000 });
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.page-header .eyebrow').first().waitFor({ timeout: 60_000 });
}

// The game started on a copy of the scenario, its page open in the shell on the save.
export async function openScenario(name: ScenarioName, options: ScenarioOptions = {}): Promise<ScenarioPage> {
  const { dataFolder, scenario } = await copyScenario(name);
  const app = await openApp({ ...options, dataFolder });
  try {
    await loadFromMenu(app.page, scenario.saveName);
  } catch (e) {
    await app.close();
    throw e;
  }
  return { ...app, scenario };
}
