// A page of the season review read in one go: its header with the phase actions, then what it
// loaded, or until the first answer the skeleton, or the failure with a way to ask again.
import type { ReactNode } from 'react';

import { ErrorLine, LoadFailed, PageHeader, type ViewData } from '../../kit/index.ts';

export function ReviewStepPage<T>({
  title,
  eyebrow,
  actions,
  state,
  children,
}: {
  title: string;
  eyebrow: string;
  actions: ReactNode;
  state: ViewData<T>;
  children: (data: T) => ReactNode;
}) {
  return (
    <>
      <PageHeader eyebrow={eyebrow} title={title}>
        {actions}
      </PageHeader>
      {state.data === undefined ? (
        <LoadFailed error={state.error} retry={state.reload} />
      ) : (
        <>
          <ErrorLine error={state.error} />
          {children(state.data)}
        </>
      )}
    </>
  );
}
