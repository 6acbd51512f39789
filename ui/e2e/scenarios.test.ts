// The scenario saves the screen tests start from: each opens from the main menu on the state its
// manifest records, and the channel's call log and faults work on a page of them.
import assert from 'node:assert/strict';
import { readFileSync, rmSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import type { Browser, Page } from 'playwright-core';

import { launchBrowser } from './support/browser.ts';
import { answerWith, callLog, failOnce, type CallLog } from './support/channel.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';
import {
  loadFromMenu,
  openScenario,
  scenarioManifest,
  SCENARIO_NAMES,
  type ScenarioEntry,
  type ScenarioName,
} from './support/scenarios.ts';

const PHASE_LABELS: Record<string, string> = {
  preseason: 'Preseason',
  regular_season: 'Regular Season',
  postseason: 'Postseason',
  postseason_wrap: 'Season Review',
  program_investment: 'Budget',
  roster_attrition: 'Roster Turnover',
  recruiting: 'Recruiting',
  class_rankings: 'Class Rankings',
  development: 'Development',
};

// What each scenario promises: its phase and, in recruiting, its week.
const PROMISED: Record<ScenarioName, [phase: string, recruitingWeek?: number]> = {
  preseason: ['preseason'],
  regular_season: ['regular_season'],
  postseason: ['postseason'],
  postseason_wrap: ['postseason_wrap'],
  program_investment: ['program_investment'],
  roster_attrition: ['roster_attrition'],
  recruiting_week_1: ['recruiting', 1],
  recruiting_week_2: ['recruiting', 2],
  recruiting_week_4: ['recruiting', 4],
  recruiting_week_5: ['recruiting', 5],
  recruiting_week_6: ['recruiting', 6],
  class_rankings: ['class_rankings'],
  development: ['development'],
};

const FIRST_YEAR = 2027;

// The header's eyebrow for the entry, before the season's record the shell may add.
function expectedEyebrow(s: ScenarioEntry): string {
  const text = `${s.year} · ${PHASE_LABELS[s.phase] ?? s.phase}`;
  if (s.phase !== 'recruiting') return text;
  if (s.recruitingWeek >= 1 && s.recruitingWeek <= 4) return `${text} · Week ${s.recruitingWeek}`;
  if (s.recruitingWeek === 5) return `${text} · Wave ${s.signingWave + 1}`;
  return text;
}

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const eyebrow = async (page: Page) =>
  ((await page.locator('.page-header .eyebrow').first().textContent()) ?? '').trim();

describe('the scenario saves', { timeout: 1_800_000 }, () => {
  // One browser for the file, a context of its own for each test's page.
  let browser: Browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  test('the manifest holds every scenario at the state it promises', async () => {
    const { scenarios } = await scenarioManifest();
    assert.deepEqual(Object.keys(scenarios).sort(), [...SCENARIO_NAMES].sort());
    for (const name of SCENARIO_NAMES) {
      const s = scenarios[name];
      const [phase, week] = PROMISED[name];
      assert.equal(s.phase, phase, name);
      if (week !== undefined) assert.equal(s.recruitingWeek, week, name);
      assert.ok(s.programId > 0 && s.school, `${name} has a program`);
    }
    const { preseason, regular_season: regular, postseason, postseason_wrap: wrap } = scenarios;
    assert.equal(preseason.year, FIRST_YEAR);
    assert.ok(regular.gameId !== null && regular.week !== null && regular.week >= 6, JSON.stringify(regular));
    assert.deepEqual([postseason.standing, postseason.field], ['alive', 68]);
    assert.ok(wrap.year >= FIRST_YEAR + 1, 'two seasons closed');
    assert.equal(scenarios.recruiting_week_5.signingWave, 0);
  });

  // A game and a browser context each: a few at once.
  describe('each opens from the menu on its phase', { concurrency: 4 }, () => {
    for (const name of SCENARIO_NAMES) {
      test(name, async () => {
        const app = await openScenario(name, { browser });
        try {
          const s = app.scenario;
          const record = ' · \\d+-\\d+ \\(\\d+-\\d+\\)';
          const shown = (source: string) =>
            new RegExp(source).test(document.querySelector('.page-header .eyebrow')?.textContent?.trim() ?? '');
          await app.page
            .waitForFunction(shown, `^${escape(expectedEyebrow(s))}(${record})?$`, { timeout: 20_000 })
            .catch(async () => assert.fail(`eyebrow "${await eyebrow(app.page)}", expected "${expectedEyebrow(s)}"`));
          await app.page.locator('.sidebar .team-block .school', { hasText: s.school }).waitFor();
          if (s.gameId !== null) await app.page.locator('.page-header', { hasText: 'Game Day' }).waitFor();
        } finally {
          await app.close();
        }
      });
    }
  });

  test('failOnce fails one call the way the game refuses, callLog sees every call', async () => {
    let log: CallLog | undefined;
    const app = await openScenario('preseason', {
      browser,
      beforeLoad: async (page) => {
        log = await callLog(page);
        await failOnce(page, 'roster', 'the roster could not be read');
      },
    });
    try {
      const { page, scenario } = app;
      assert.ok(log);
      // The shell shows the refusal and goes without the school's card.
      await page.locator('.phase-actions .error', { hasText: 'the roster could not be read' }).waitFor();
      assert.equal((await page.locator('.sidebar .team-block .school').textContent())?.trim(), scenario.saveName);
      const names = log.names();
      assert.ok(names.includes('list_saves'), names.join(' '));
      assert.ok(names.indexOf('list_saves') < names.indexOf('open_save'), names.join(' '));
      assert.ok(names.indexOf('open_save') < names.indexOf('roster'), names.join(' '));
      assert.deepEqual(log.calls.find((c) => c.command === 'open_save')?.args, { id: scenario.saveId });
      assert.deepEqual(log.calls.find((c) => c.command === 'roster')?.args, { programId: scenario.programId });

      // Out to the menu and in again: the next call reaches the game.
      log.clear();
      await page.getByRole('button', { name: 'Main Menu' }).click();
      await loadFromMenu(page, scenario.saveName);
      await page.locator('.sidebar .team-block .school', { hasText: scenario.school }).waitFor();
      assert.equal(await page.locator('.phase-actions .error').count(), 0);
      assert.deepEqual(
        log.calls.filter((c) => c.command === 'roster'),
        [{ command: 'roster', args: { programId: scenario.programId } }],
      );
    } finally {
      await app.close();
    }
  });

  test('answerWith answers a command with a fixture until it is taken back', async () => {
    const app = await openScenario('development', { browser });
    try {
      const { page, scenario } = app;
      const fixture = [
        {
          id: 'fixture',
          name: 'Fixture League',
          year: 2040,
          phase: 'class_rankings',
          school: null,
          nickname: null,
          conference: null,
          universe: null,
          last_played: 0,
        },
      ];
      const takeBack = await answerWith(page, 'list_saves', fixture);
      await page.getByRole('button', { name: 'Main Menu' }).click();
      const item = page.locator('.save-list .save-item');
      await item.filter({ hasText: 'Fixture League' }).filter({ hasText: '2040 · Class Rankings' }).waitFor();
      assert.equal(await item.count(), 1);
      takeBack();
      await app.reload();
      await item.filter({ hasText: scenario.saveName }).waitFor();
      assert.equal(await item.filter({ hasText: 'Fixture League' }).count(), 0);
    } finally {
      await app.close();
    }
  });

  test('screenshot writes the view at the three sizes and gives the window its size back', async () => {
    const app = await openScenario('regular_season', { browser, viewport: { width: 1400, height: 900 } });
    try {
      const files = await screenshot(app.page, 'scenario-check');
      // A PNG's width and height are the two big-endian words after its signature and IHDR tag.
      const sizes = files.map((f) => {
        const png = readFileSync(f);
        return [png.readUInt32BE(16), png.readUInt32BE(20)];
      });
      assert.deepEqual(sizes, [
        [1024, 700],
        [1280, 800],
        [1920, 1080],
      ]);
      assert.deepEqual(files.map((f) => f.split('/').pop()), ['scenario-check-1024.png', 'scenario-check-1280.png', 'scenario-check-1920.png']);
      assert.deepEqual(app.page.viewportSize(), { width: 1400, height: 900 });
      for (const f of files) rmSync(f);
    } finally {
      await app.close();
    }
  });

  test('the fit check names overlapping and cut header labels, actions off the window, cut boxes and sizes off bounds', async () => {
    const page = await browser.newPage({ viewport: { width: 600, height: 400 } });
    try {
      await page.setContent(`
        <table><thead><tr>
          <th><span style="display:inline-block;width:40px;white-space:nowrap">Overlapping</span></th><th style="width:80px;text-align:left">Next</th>
          <th><div style="width:30px;overflow:hidden;white-space:nowrap">Cut short</div></th>
        </tr></thead></table>
        <div class="page-header-actions" style="position:absolute;left:560px"><button style="width:80px">Sim Week</button></div>
        <div class="board" style="width:100px;overflow:hidden"><div style="width:300px">wide</div></div>
        <div class="slot" style="width:90px">a</div><div class="slot" style="width:120px">b</div>`);
      const faults = await fits({ whole: ['.board'], widths: [{ selector: '.slot', min: 112, max: 156 }] })(page);
      assert.deepEqual(
        faults.map((f) => f.replace(/ \(.*\)$| by \d+ px$/, '')),
        [
          'header label "Cut short" is cut short',
          'header labels "Overlapping" and "Next" overlap',
          'action "Sim Week" is outside the window',
          'div.board is cut or scrolls sideways: 300 px in 100',
          '1 of 2 .slot outside 112-156 px',
        ],
      );
      await page.setContent('<table><thead><tr><th>Pos</th><th>Name</th></tr></thead></table><div class="page-header-actions"><button>Sim Week</button></div>');
      assert.deepEqual(await fits()(page), []);
    } finally {
      await page.close();
    }
  });
});
