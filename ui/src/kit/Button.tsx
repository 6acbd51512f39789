// Buttons: the plain one with its variants and busy state, the two-step confirming one, and the
// split button with its menu of alternatives.
import { useEffect, useRef, useState, type ButtonHTMLAttributes, type ReactNode, type Ref } from 'react';

import { Icon } from './Icon.tsx';
import { Select, type SelectOption } from './Select.tsx';

export type ButtonVariant = 'default' | 'primary' | 'quiet' | 'danger' | 'team';

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: 'sm' | 'lg';
  busy?: boolean;
  ref?: Ref<HTMLButtonElement>;
}

export function buttonClass(variant: ButtonVariant = 'default', size?: 'sm' | 'lg', extra?: string): string {
  const parts = ['btn'];
  if (variant !== 'default') parts.push(`btn-${variant}`);
  if (size) parts.push(`btn-${size}`);
  if (extra) parts.push(extra);
  return parts.join(' ');
}

export function Button({ variant = 'default', size, busy, disabled, className, children, type, ...rest }: ButtonProps) {
  return (
    <button
      type={type ?? 'button'}
      className={buttonClass(variant, size, [busy ? 'busy' : '', className ?? ''].filter(Boolean).join(' ') || undefined)}
      disabled={disabled || busy}
      aria-busy={busy || undefined}
      {...rest}
    >
      {busy && <span className="spinner" aria-hidden="true" />}
      {children}
    </button>
  );
}

export const CONFIRM_DISARM_MS = 6000;

export interface ConfirmButtonProps {
  children: ReactNode;
  confirm: ReactNode;
  onConfirm: () => void;
  variant?: ButtonVariant;
  confirmVariant?: ButtonVariant;
  size?: 'sm' | 'lg';
  disabled?: boolean;
  busy?: boolean;
  title?: string;
}

// Irreversible or work-skipping actions take two presses; the armed state gives up by itself.
export function ConfirmButton({
  children,
  confirm,
  onConfirm,
  variant,
  confirmVariant = 'primary',
  size,
  disabled,
  busy,
  title,
}: ConfirmButtonProps) {
  const [armed, setArmed] = useState(false);
  const box = useRef<HTMLSpanElement>(null);
  const go = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (armed && disabled) setArmed(false);
  }, [armed, disabled]);

  useEffect(() => {
    if (!armed) return;
    go.current?.focus();
    const timer = setTimeout(() => setArmed(false), CONFIRM_DISARM_MS);
    const onDown = (e: MouseEvent) => {
      if (box.current && !box.current.contains(e.target as Node)) setArmed(false);
    };
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') setArmed(false);
    };
    document.addEventListener('mousedown', onDown, true);
    document.addEventListener('keydown', onKey, true);
    return () => {
      clearTimeout(timer);
      document.removeEventListener('mousedown', onDown, true);
      document.removeEventListener('keydown', onKey, true);
    };
  }, [armed]);

  if (!armed) {
    return (
      <Button variant={variant} size={size} disabled={disabled} busy={busy} title={title} onClick={() => setArmed(true)}>
        {children}
      </Button>
    );
  }
  return (
    <span className="confirm armed" ref={box}>
      <Button
        ref={go}
        className="confirm-go"
        variant={confirmVariant}
        size={size}
        busy={busy}
        title={title}
        onClick={() => {
          setArmed(false);
          onConfirm();
        }}
      >
        {confirm}
      </Button>
      <Button variant="quiet" size={size} aria-label="Cancel" title="Cancel" onClick={() => setArmed(false)}>
        <Icon name="close" />
      </Button>
    </span>
  );
}

export interface SplitButtonProps<V extends string | number> {
  children: ReactNode;
  onClick: () => void;
  options: ReadonlyArray<SelectOption<V>>;
  onPick: (value: V) => void;
  label: string;
  variant?: ButtonVariant;
  disabled?: boolean;
  busy?: boolean;
  title?: string;
}

export function SplitButton<V extends string | number>({
  children,
  onClick,
  options,
  onPick,
  label,
  variant = 'default',
  disabled,
  busy,
  title,
}: SplitButtonProps<V>) {
  return (
    <span className="split">
      <Button variant={variant} disabled={disabled} busy={busy} title={title} onClick={onClick}>
        {children}
      </Button>
      <Select<V>
        value={null}
        options={options}
        onChange={onPick}
        label={label}
        search={false}
        disabled={disabled || busy}
        trigger={{ className: buttonClass(variant, undefined, 'split-more'), content: <Icon name="down" /> }}
      />
    </span>
  );
}
