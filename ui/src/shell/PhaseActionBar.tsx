// The phase actions drawn in every view's header: plain buttons, confirmations and split
// buttons with their menus of further sims, all disabled while one runs.
import { commandClient, type GameState } from '../api/index.ts';
import { Button, ConfirmButton, ErrorLine, Icon, SplitButton } from '../kit/index.ts';
import type { ActionCommand, PhaseAction } from './phase-actions.ts';
import type { ViewKey } from './view-records.ts';

export const runCommand = (run: ActionCommand): Promise<GameState> => {
  switch (run.command) {
    case 'advance':
      return commandClient.advance();
    case 'play_next_game':
      return commandClient.playNextGame();
    case 'sim':
      return commandClient.sim(run.scope);
    case 'end_recruiting_week':
      return commandClient.endRecruitingWeek();
    case 'finish_signing':
      return commandClient.finishSigning();
  }
};


export function PhaseActions({
  actions,
  busyLabel,
  held = false,
  error,
  onGo,
  onRun,
}: {
  actions: PhaseAction[];
  busyLabel: string | null;
  // The view's own command is running: no action may start beside it.
  held?: boolean;
  error: unknown;
  onGo: (view: ViewKey) => void;
  onRun: (action: PhaseAction, run?: ActionCommand) => void;
}) {
  const anyBusy = busyLabel !== null || held;
  return (
    <div className="phase-actions">
      <ErrorLine error={error} />
      {actions.map((a) => {
        const busy = busyLabel === a.label;
        const variant = a.primary ? 'primary' : 'default';
        const content = (
          <>
            {a.icon && !busy && <Icon name={a.icon} size={14} />}
            {a.label}
          </>
        );
        if (a.menu) {
          const menu = a.menu;
          return (
            <SplitButton<number>
              key={a.label}
              variant={variant}
              label="More sims"
              busy={busy}
              disabled={anyBusy || a.disabled}
              title={a.title}
              onClick={() => onRun(a)}
              options={menu.map((m, i) => ({ value: i, label: m.label, ...(m.line ? { sub: m.line } : {}) }))}
              onPick={(i) => onRun({ ...a, sim: true }, menu[i]?.run)}
            >
              {content}
            </SplitButton>
          );
        }
        if (a.confirm) {
          return (
            <ConfirmButton
              key={a.label}
              variant={variant}
              confirm={a.confirm}
              busy={busy}
              disabled={anyBusy || a.disabled}
              title={a.title}
              onConfirm={() => onRun(a)}
            >
              {content}
            </ConfirmButton>
          );
        }
        return (
          <Button
            key={a.label}
            variant={variant}
            busy={busy}
            disabled={anyBusy || a.disabled}
            title={a.title}
            onClick={() => (a.go ? onGo(a.go) : onRun(a))}
          >
            {content}
          </Button>
        );
      })}
    </div>
  );
}

