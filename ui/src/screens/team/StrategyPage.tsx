// The strategy editor: the game plan's team settings and player roles, edited on a working copy
// of the plan in force against the staff's, with the season projection of the working plan
// next to the staff's style.
import { useMemo, useState, type ReactNode } from 'react';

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
  useNewestRequest,
  useToast,
  useViewData,
  useWorkingCopy,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { StrategyCards } from './StrategyCards.tsx';
import { StrategyProjectionPanel } from './StrategyProjection.tsx';
import { StrategyRoles } from './StrategyRoles.tsx';
import { everyRoleAuto, normalisePlan, roleChanged, samePlan, settingsDiffer, withSetting } from './strategy-model.ts';

type MenuItem = 'staff-settings' | 'roles-auto' | 'discard' | 'staff-style';

export function StrategyPage({ eyebrow, actions, version, onDirty }: ViewProps) {
  const loaded = useViewData(commandClient.strategy, [version]);
  const [left, setLeft] = useState(0);
  const [projection, setProjection] = useState<{ answer: StrategyProjection; plan: Plan } | null>(null);
  const [projecting, setProjecting] = useState(false);
  const [projectError, setProjectError] = useState<unknown>(undefined);
  const toast = useToast();

  // Only the newest projection request is shown.
  const projectRequest = useNewestRequest();
  const project = (plan: Plan, recalculate: boolean) => {
    setProjecting(true);
    setProjectError(undefined);
    projectRequest.run(
      () => commandClient.projectStrategy(plan, recalculate),
      (answer) => {
        setProjection({ answer, plan });
        setLeft(answer.left);
        setProjecting(false);
      },
      (e) => {
        setProjectError(e);
        setProjecting(false);
      },
    );
  };

  const copy = useWorkingCopy(loaded.data, {
    copyOf: (view: StrategyView) => normalisePlan(view.plan, view.players),
    same: samePlan,
    // A loaded plan is projected once, which spends no recalculation.
    onTake: (view, plan, fromLoad) => {
      setLeft(view.left);
      if (fromLoad && view.players.length > 0) project(plan, false);
    },
    onDirty,
  });
  const { view, saved, work, dirty, action } = copy;
  const staff = useMemo(() => (view ? normalisePlan(view.staff, view.players) : null), [view]);

  const runAndTake = async (call: () => Promise<StrategyView>, title: string) => {
    if (await copy.commit(call)) toast({ title });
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

  if (!view || !saved || !work || !staff) {
    return (
      <>
        {header(null, false)}
        <Loaded state={loaded}>{() => <Skeleton />}</Loaded>
      </>
    );
  }

  const menuItems: { value: MenuItem; label: string }[] = [
    ...(settingsDiffer(work.strategy, staff.strategy) ? [{ value: 'staff-settings' as const, label: "Staff's Settings" }] : []),
    ...(work.roles.some(roleChanged) ? [{ value: 'roles-auto' as const, label: 'Every Role to Auto' }] : []),
    ...(dirty ? [{ value: 'discard' as const, label: 'Discard Changes' }] : []),
    ...(view.custom ? [{ value: 'staff-style' as const, label: 'Use Staff Style' }] : []),
  ];
  const pick = (item: MenuItem) => {
    if (item === 'staff-settings') copy.edit({ strategy: staff.strategy, roles: work.roles });
    else if (item === 'roles-auto') copy.edit(everyRoleAuto(work));
    else if (item === 'discard') copy.discard();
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
    copy.edit({ strategy: work.strategy, roles: work.roles.map((r) => (r.player_id === id ? { ...r, ...change } : r)) });

  return (
    <div className="strategy">
      {header(menu, dirty && !action.busy)}
      <ErrorLine error={loaded.error ?? action.error ?? projectError} />
      <div className="view-split strategy-layout">
        <div className="strategy-main">
          {view.players.length === 0 ? (
            <EmptyState title="No players" />
          ) : (
            <>
              <StrategyCards
                mine={work.strategy}
                staff={staff.strategy}
                profile={view.profile}
                onChange={(setting, value) => copy.edit({ strategy: withSetting(work.strategy, setting, value), roles: work.roles })}
              />
              <StrategyRoles
                players={view.players}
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
          actual={view.actual}
          stale={stale}
          left={left}
          busy={projecting}
          onRecalculate={() => project(work, true)}
        />
      </div>
    </div>
  );
}
