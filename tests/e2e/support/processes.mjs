// bench/startup/run.mjs takes the process helpers from here.
export * from '../../support/processes.mjs';
