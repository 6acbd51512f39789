import { useEffect, useState } from 'react';

import { commandClient } from './api/index.ts';

export const PRODUCT_NAME = 'Quillabend College Basketball';

// The start page until the menus arrive: the product and the version the back end reports.
export function App() {
  const [version, setVersion] = useState<string | null>(null);

  useEffect(() => {
    let live = true;
    // A background read the page can do without: a failure leaves the version out.
    commandClient.appInfo().then(
      (info) => {
        if (live) setVersion(info.version);
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  return (
    <main className="boot">
      <h1 className="display">{PRODUCT_NAME}</h1>
      {version !== null && <p className="boot-version">Version {version}</p>}
    </main>
  );
}
