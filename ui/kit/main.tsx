// The kit page: every shared component on one page, for the browser tests and for a reviewer.
// Built only by the browser tests' support code; the game's build never includes it.
import '../src/styles/index.css';

import { createRoot } from 'react-dom/client';

import { setReducedMotion } from '../src/kit/index.ts';
import { KitPage } from './KitPage.tsx';

if (new URLSearchParams(location.search).get('motion') === 'reduce') setReducedMotion(true);

createRoot(document.getElementById('root')!).render(<KitPage />);
