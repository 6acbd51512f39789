// The strategy editor: the game plan's team settings and player roles, edited on a working copy
// of the plan in force against the staff's, with the season projection of the working plan
// next to the staff's style.
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';

import { commandClient, type Plan, type StrategyProjection, type StrategyView } from '../../api/index.ts';
import {
  Button,
  buttonClass,
  EmptyState,
  ErrorLine,
  Icon,
  Loaded,
  PageHeader,
  Select,
  Skeleton,
  useAction,
  useToast,
  useViewData,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { StrategyCards } from './StrategyCards.tsx';
import { StrategyProjectionPanel } from './StrategyProjection.tsx';
import { StrategyRoles } from './StrategyRoles.tsx';
import { everyRoleAuto, normalisePlan, roleChanged, samePlan, settingsDiffer, withSetting } from './strategy-model.ts';

import '../../styles/screens/strategy.css';

type MenuItem = 'staff-settings' | 'roles-auto' | 'discard' | 'staff-style';

interface Shown {
  view: StrategyView;
  plan: Plan;
  staff: Plan;
}

const taken = (view: StrategyView): Shown => ({
  view,
  plan: normalisePlan(view.plan, view.players),
  staff: normalisePlan(view.staff, view.players),
});

export function StrategyPage({ eyebrow, actions, version, onDirty }: ViewProps) {
  const loaded = useViewData(commandClient.strategy, [version]);
  const [shown, setShown] = useState<Shown | null>(null);
  const [work, setWork] = useState<Plan | null>(null);
  const [left, setLeft] = useState(0);
  const [projection, setProjection] = useState<{ answer: StrategyProjection; plan: Plan } | null>(null);
  const [projecting, setProjecting] = useState(false);
  const [projectError, setProjectError] = useState<unknown>(undefined);
  const action = useAction();
  const toast = useToast();

  // Only the newest projection request is shown.
  const turn = useRef(0);
  const project = useCallback((plan: Plan, recalculate: boolean) => {
    turn.current += 1;
    const mine = turn.current;
    setProjecting(true);
    setProjectError(undefined);
    commandClient.projectStrategy(plan, recalculate).then(
      (answer) => {
        if (turn.current !== mine) return;
        setProjection({ answer, plan });
        setLeft(answer.left);
        setProjecting(false);
      },
      (e: unknown) => {
        if (turn.current !== mine) return;
        setProjectError(e ?? 'failed');
        setProjecting(false);
      },
    );
  }, []);
  useEffect(
    () => () => {
      turn.current += 1;
    },
    [],
  );

  const takeIn = useCallback((view: StrategyView) => {
    const next = taken(view);
    setShown(next);
    setWork(next.plan);
    setLeft(view.left);
    return next;
  }, []);
  // A loaded plan is projected once, which spends no recalculation.
  useEffect(() => {
    if (!loaded.data) return;
    const next = takeIn(loaded.data);
    if (loaded.data.players.length > 0) project(next.plan, false);
  }, [loaded.data, takeIn, project]);

  const dirty = shown !== null && work !== null && !samePlan(work, shown.plan);
  useEffect(() => onDirty(dirty), [dirty, onDirty]);
  useEffect(() => () => onDirty(false), [onDirty]);

  const runAndTake = async (call: () => Promise<StrategyView>, title: string) => {
    const view = await action.run(call);
    if (!view) return;
    takeIn(view);
    toast({ title });
  };

  const header = (menu: ReactNode, saveable: boolean) => (
    <PageHeader eyebrow={eyebrow} title="Strategy">
      {menu}
      <Button
        variant="primary"
        disabled={!saveable}
        busy={action.busy}
        onClick={() => work && void runAndTake(() => commandClient.saveStrategy(work), 'Strategy saved')}
      >
        Save Strategy
      </Button>
      {actions}
    </PageHeader>
  );

  if (!shown || !work) {
    return (
      <>
        {header(null, false)}
        <Loaded state={loaded}>{() => <Skeleton />}</Loaded>
      </>
    );
  }

  const menuItems: { value: MenuItem; label: string }[] = [
    ...(settingsDiffer(work.strategy, shown.staff.strategy) ? [{ value: 'staff-settings' as const, label: "Staff's Settings" }] : []),
    ...(work.roles.some(roleChanged) ? [{ value: 'roles-auto' as const, label: 'Every Role to Auto' }] : []),
    ...(dirty ? [{ value: 'discard' as const, label: 'Discard Changes' }] : []),
    ...(shown.view.custom ? [{ value: 'staff-style' as const, label: 'Use Staff Style' }] : []),
  ];
  const pick = (item: MenuItem) => {
    if (item === 'staff-settings') setWork({ strategy: shown.staff.strategy, roles: work.roles });
    else if (item === 'roles-auto') setWork(everyRoleAuto(work));
    else if (item === 'discard') setWork(shown.plan);
    else void runAndTake(() => commandClient.resetStrategy(), 'Staff runs the style');
  };
  const menu = (
    <Select<MenuItem>
      value={null}
      options={menuItems}
      onChange={pick}
      label="Strategy options"
      search={false}
      disabled={action.busy || menuItems.length === 0}
      trigger={{
        className: buttonClass('default'),
        content: (
          <>
            Options <Icon name="down" size={14} />
          </>
        ),
      }}
    />
  );

  const stale = projection !== null && !samePlan(work, projection.plan);
  const setRole = (id: number, change: Partial<Plan['roles'][number]>) =>
    setWork({ strategy: work.strategy, roles: work.roles.map((r) => (r.player_id === id ? { ...r, ...change } : r)) });

  return (
    <div className="strategy">
      {header(menu, dirty && !action.busy)}
      <ErrorLine error={loaded.error ?? action.error ?? projectError} />
      <div className="view-split strategy-layout">
        <div className="strategy-main">
          {shown.view.players.length === 0 ? (
            <EmptyState title="No players" />
          ) : (
            <>
              <StrategyCards
                mine={work.strategy}
                staff={shown.staff.strategy}
                profile={shown.view.profile}
                onChange={(setting, value) => setWork({ strategy: withSetting(work.strategy, setting, value), roles: work.roles })}
              />
              <StrategyRoles
                players={shown.view.players}
                roles={work.roles}
                projection={projection?.answer ?? null}
                stale={stale}
                onRole={(id, role) => setRole(id, { role })}
                onFreedom={(id, freedom) => setRole(id, { freedom })}
              />
            </>
          )}
        </div>
        <StrategyProjectionPanel
          projection={projection?.answer ?? null}
          actual={shown.view.actual}
          stale={stale}
          left={left}
          busy={projecting}
          onRecalculate={() => project(work, true)}
        />
      </div>
    </div>
  );
}
