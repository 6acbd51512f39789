// The interface's scale as the page sees it. In a plain browser the scale is the CSS zoom of the
// document root, and popups placed by viewport coordinates divide by it; inside the program's
// window the web view zooms instead and this stays 1.

export const UI_SCALE_EVENT = 'corvane-ui-scale';
export const NAVIGATION_EVENT = 'quillabend-navigation-position';
export const NAVIGATION_KEY = 'quillabend.navigationPosition';

export function documentZoom(): number {
  const z = parseFloat(getComputedStyle(document.documentElement).zoom || '1');
  return Number.isFinite(z) && z > 0 ? z : 1;
}

export type NavigationPosition = 'left' | 'top';

export function readNavigationPosition(): NavigationPosition {
  try {
    return localStorage.getItem(NAVIGATION_KEY) === 'top' ? 'top' : 'left';
  } catch {
    return 'left';
  }
}
