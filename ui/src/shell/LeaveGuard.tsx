// Leaving a view that holds unsaved edits asks first: the shell routes every move away from the
// shown view (the navigation, links, "go" actions, Back, the main menu) through `guard`, which
// runs the move at once when nothing is unsaved and otherwise holds it until the user chooses.
import { useCallback, useState, type ReactNode } from 'react';

import { Button, Modal } from '../kit/index.ts';

export interface LeaveGuard {
  guard: (leave: () => void) => void;
  dialog: ReactNode;
}

export function useLeaveGuard(dirty: boolean): LeaveGuard {
  const [held, setHeld] = useState<{ leave: () => void } | null>(null);
  const guard = useCallback(
    (leave: () => void) => {
      if (dirty) setHeld({ leave });
      else leave();
    },
    [dirty],
  );
  const stay = () => setHeld(null);
  const dialog = held && (
    <Modal label="Leave without saving?" style={{ maxWidth: 440 }} onClose={stay}>
      <h2 className="title">Leave without saving?</h2>
      <p className="muted">The changes on this page are not saved yet.</p>
      <div className="modal-actions">
        <Button onClick={stay}>Stay</Button>
        <Button
          variant="primary"
          onClick={() => {
            setHeld(null);
            held.leave();
          }}
        >
          Leave
        </Button>
      </div>
    </Modal>
  );
  return { guard, dialog };
}
