// A dialog takes the focus when it opens (after its children have mounted), so a field that
// should start focused asks for it once the dialog has done so.
import { useEffect, useRef } from 'react';

export function useStartFocus<T extends HTMLElement>() {
  const ref = useRef<T>(null);
  useEffect(() => {
    const timer = setTimeout(() => ref.current?.focus(), 0);
    return () => clearTimeout(timer);
  }, []);
  return ref;
}
