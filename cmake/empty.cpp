// Placeholder so an area library without sources yet still builds.
