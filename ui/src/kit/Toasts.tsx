// Outcomes told briefly: the newest three toasts, each leaving by itself unless held or hovered.
import { createContext, useCallback, useContext, useEffect, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';

import { Icon } from './Icon.tsx';

export const TOAST_MS = 4200;
export const TOAST_LIMIT = 3;

export interface ToastInput {
  title: ReactNode;
  body?: ReactNode;
  tone?: 'good' | 'bad';
  hold?: boolean;
}

interface ShownToast extends ToastInput {
  id: number;
}

type Show = (toast: ToastInput) => void;

const ToastContext = createContext<Show>(() => {});

export function useToast(): Show {
  return useContext(ToastContext);
}

export function ToastHost({ children }: { children: ReactNode }) {
  const [toasts, setToasts] = useState<ShownToast[]>([]);
  const counter = useRef(0);
  const show = useCallback<Show>((toast) => {
    counter.current += 1;
    const id = counter.current;
    setToasts((list) => [...list, { ...toast, id }].slice(-TOAST_LIMIT));
  }, []);
  const dismiss = useCallback((id: number) => setToasts((list) => list.filter((t) => t.id !== id)), []);
  return (
    <ToastContext.Provider value={show}>
      {children}
      {createPortal(
        <div className="toasts" role="status" aria-live="polite">
          {toasts.map((t) => (
            <Toast key={t.id} toast={t} onDismiss={dismiss} />
          ))}
        </div>,
        document.body,
      )}
    </ToastContext.Provider>
  );
}

function Toast({ toast, onDismiss }: { toast: ShownToast; onDismiss: (id: number) => void }) {
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const stop = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };
  const start = () => {
    stop();
    if (!toast.hold) timer.current = setTimeout(() => onDismiss(toast.id), TOAST_MS);
  };
  useEffect(() => {
    start();
    return stop;
    // Started once when the toast appears; hovering restarts it from the full time.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return (
    <div
      className={toast.tone ? `toast toast-${toast.tone}` : 'toast'}
      data-toast-id={toast.id}
      onPointerEnter={stop}
      onPointerLeave={start}
    >
      <div className="toast-text">
        <span className="toast-title">{toast.title}</span>
        {toast.body !== undefined && <span className="toast-body">{toast.body}</span>}
      </div>
      <button type="button" className="toast-close" aria-label="Dismiss" onClick={() => onDismiss(toast.id)}>
        <Icon name="close" size={12} />
      </button>
    </div>
  );
}
