// The one function the shell installs in the page (the window's start-up script, or the
// loopback server's init script). It resolves with the command's result and rejects with its
// error text.
export interface QuillShell {
  invoke(command: string, args?: Record<string, unknown>, options?: unknown): Promise<unknown>;
}

export function shellInterface(): QuillShell | undefined {
  return (globalThis as { quillShell?: QuillShell }).quillShell;
}
