import { defineConfig } from 'vite';

export default defineConfig({
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // The shell serves every file from the root of its table, so the build writes none below it.
    assetsDir: '',
  },
  server: { port: 1420, strictPort: true },
});
