// The shell's frame at the window widths it is laid out for, with the navigation on the left and
// on top: a school whose name has no spaces, the season review's long task labels, and the foot's
// controls each keep to their own room. Pictures of each go to test-results/screens.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import { defaultRules } from '../src/api/rules.ts';
import { openApp, type AppPage } from './support/app-page.ts';
import { screensDir } from './support/screenshot.ts';

const LONG_SCHOOL = 'Bartholomewsburgpolytechnicuniversity';
const HEADER = 'conference,school,nickname,city,state,lat,lon,prestige,primary,secondary';
const programs = [
  HEADER,
  `EAST,${LONG_SCHOOL},Thunderclappers,Peoria,IL,40.69,-89.59,90,#7A1F2B,#F2D16B`,
  ...Array.from({ length: 7 }, (_, i) => `EAST,East ${i + 1},Owls,Peoria,IL,40.69,-89.59,${70 - i},#112233,#AABBCC`),
  ...Array.from({ length: 8 }, (_, i) => `WEST,West ${i + 1},Hawks,Peoria,IL,40.69,-89.59,${60 - i},#223344,#BBCCDD`),
].join('\n');

const WIDTHS = [1180, 1280, 1920] as const;
const POSITIONS = ['left', 'top'] as const;

type Box = { x: number; y: number; width: number; height: number };
const overlaps = (a: Box, b: Box) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// What a test needs to know of the frame as drawn: boxes of the foot's controls and of the team
// block, and whether any text runs past its box. (Plain script text: the page gets no helpers
// of the test's own.)
const MEASURE = `(() => {
  const box = (el) => {
    if (!el) return null;
    const r = el.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  };
  // A control's box with whatever of its content spills out of it.
  const reach = (el) => {
    const rects = [el, ...el.querySelectorAll('*')].filter(shown).map((e) => e.getBoundingClientRect());
    const x = Math.min(...rects.map((r) => r.left));
    const y = Math.min(...rects.map((r) => r.top));
    return { x, y, width: Math.max(...rects.map((r) => r.right)) - x, height: Math.max(...rects.map((r) => r.bottom)) - y };
  };
  const shown = (el) => el !== null && getComputedStyle(el).display !== 'none' && el.getClientRects().length > 0;
  const foot = document.querySelector('.sidebar-foot');
  const controls = [...(foot ? foot.querySelectorAll('.sidebar-controls > *') : [])];
  const settings = document.querySelector('.sidebar-foot button[aria-label="Settings"]');
  const icon = settings ? settings.querySelector('svg') : null;
  const menuLabel = document.querySelector('.sidebar-foot .main-menu-label');
  const scale = document.querySelector('.sidebar-foot .scale-control');
  const block = document.querySelector('.sidebar .team-block');
  const school = block ? block.querySelector('.school') : null;
  return {
    controls: controls.filter(shown).map((el) => ({ name: el.getAttribute('aria-label') || el.className, box: reach(el) })),
    cycle: box(foot ? foot.querySelector('.cycle-block') : null),
    settingsIcon: shown(icon) ? box(icon) : null,
    menuLabelShown: shown(menuLabel),
    menuButton: box(document.querySelector('.sidebar-foot button[aria-label="Main Menu"]')),
    scale: shown(scale) ? box(scale) : null,
    block: box(block),
    school: box(school),
    schoolCut: school !== null && school.scrollWidth > block.clientWidth + 1,
    sidebar: box(document.querySelector('.sidebar')),
    cutLabels: [...document.querySelectorAll('.side-nav-label, .top-nav-label')]
      .filter((el) => el.scrollWidth > el.clientWidth + 1)
      .map((el) => el.textContent),
  };
})()`;

interface Measured {
  controls: Array<{ name: string; box: Box }>;
  cycle: Box | null;
  settingsIcon: Box | null;
  menuLabelShown: boolean;
  menuButton: Box | null;
  scale: Box | null;
  block: Box | null;
  school: Box | null;
  schoolCut: boolean;
  sidebar: Box | null;
  cutLabels: string[];
}

const measure = (page: Page) => page.evaluate(MEASURE) as Promise<Measured>;

describe('the shell frame at 1180, 1280 and 1920 wide', { timeout: 300_000 }, () => {
  let app: AppPage;

  before(async () => {
    app = await openApp({ viewport: { width: 1280, height: 800 } });
    const { page } = app;
    await page.getByRole('button', { name: 'New Game' }).waitFor();
    // A league of sixteen played to its season review through the client.
    const value = async (method: string, args: unknown[] = []) => {
      const out = await app.call(method, args);
      assert.ok(out.ok, `${method}: ${JSON.stringify(out)}`);
      return out.value as any;
    };
    const entry = await value('importUniverse', ['Long Names', [{ name: 'programs.csv', text: programs }]]);
    const universe = await value('universeDetail', [entry.id]);
    await value('createSave', ['Layout League', universe, { ...defaultRules, field: 16 }]);
    const list = (await value('listPrograms')) as Array<{ id: number; school: string }>;
    const mine = list.find((p) => p.school === LONG_SCHOOL);
    assert.ok(mine);
    await value('chooseProgram', [mine.id, 'Pat', 'Page', [34, 33, 33]]);
    for (let step = 0; step < 2; step++) {
      await value('advance');
      await value('sim', ['phase']);
    }
    const wrap = await value('advance');
    assert.equal(wrap.phase, 'postseason_wrap');
    await value('closeSave');
    await app.reload();
    await page.locator('.menu-continue').getByRole('button', { name: 'Continue' }).click();
    await page.locator('.sidebar .team-block .school', { hasText: LONG_SCHOOL }).waitFor({ timeout: 60_000 });
    mkdirSync(screensDir, { recursive: true });
  });

  after(async () => {
    await app?.close();
  });

  for (const position of POSITIONS) {
    test(`navigation ${position}: the foot, the team block and the review labels keep to their room`, async () => {
      const { page } = app;
      await page.evaluate((p) => {
        localStorage.setItem('quillabend.navigationPosition', p);
        window.dispatchEvent(new Event('quillabend-navigation-position'));
      }, position);
      await page.locator(position === 'top' ? 'nav.top-nav' : 'nav.side-nav').waitFor();
      const faults: string[] = [];
      // Each review step as the current item once: the top bar shows only the current label.
      for (const label of ['National Review', 'Conference Summary', 'Awards']) {
        for (const width of WIDTHS) {
          await page.setViewportSize({ width, height: width === 1920 ? 1080 : 800 });
          const nav = page.locator(position === 'top' ? 'nav.top-nav' : 'nav.side-nav');
          await nav.getByRole('button', { name: new RegExp(`^${label}`) }).click();
          await page.evaluate(async () => {
            await document.fonts.ready;
            await new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done())));
          });
          if (label === 'Conference Summary') {
            await page.screenshot({ path: join(screensDir, `shell-frame-${position}-${width}.png`), animations: 'disabled', caret: 'hide' });
          }
          const m = await measure(page);
          const at = `${position} ${width} on ${label}`;
          const fault = (what: string) => faults.push(`${at}: ${what}`);
          if (m.cutLabels.length > 0) fault(`labels cut: ${m.cutLabels.join(', ')}`);
          if (position === 'left' && m.schoolCut) fault('the school runs out of the team block');
          if (m.school && m.block && m.school.x + m.school.width > m.block.x + m.block.width + 1) fault('the school is wider than its block');
          // The foot's controls (with all they hold) never lie on one another, nor on the cycle.
          for (let i = 0; i < m.controls.length; i++) {
            const a = m.controls[i]!;
            for (const b of m.controls.slice(i + 1)) if (overlaps(a.box, b.box)) fault(`${a.name} lies on ${b.name}`);
            if (m.cycle && overlaps(a.box, m.cycle)) fault(`${a.name} lies on the cycle`);
          }
          // The Settings button is an icon only: its icon always shows.
          if (!m.settingsIcon || m.settingsIcon.width === 0) fault('the Settings button is blank');
          if (position === 'top') {
            if (m.menuLabelShown) fault('the Main Menu label shows in the top bar');
            if (m.scale) fault('the scale control shows in the top bar');
          } else {
            if (!m.scale || m.scale.width < 60) fault(`the scale control is squeezed to ${m.scale?.width ?? 0} px`);
            if (!m.menuButton || !m.sidebar || m.menuButton.x + m.menuButton.width > m.sidebar.x + m.sidebar.width) fault('Main Menu runs out of the sidebar');
          }
        }
      }
      assert.deepEqual(faults, []);
    });
  }
});
