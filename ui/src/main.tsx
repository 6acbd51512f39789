import './styles/index.css';

import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';

import { AppRoot } from './app/AppRoot.tsx';
import { CrashBoundary } from './app/CrashScreen.tsx';
import { installErrorLogging } from './app/error-logging.ts';

installErrorLogging();
const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <CrashBoundary>
        <AppRoot />
      </CrashBoundary>
    </StrictMode>,
  );
}
