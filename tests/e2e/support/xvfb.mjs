// bench/startup/run.mjs takes the X server from here.
export * from '../../support/xvfb.mjs';
