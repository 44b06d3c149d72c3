// Runs the window tests' program (potterinko_window_tests) in this page:
// its arguments and environment come from the page's address (?arg=...,
// ?env=NAME=VALUE), its output goes to the console, and its exit status
// to globalThis.potterinkoExit, where the driver (run-window-tests.js)
// waits for it.
'use strict';

(() => {
  const query = new URLSearchParams(location.search);
  globalThis.Module = {
    arguments: query.getAll('arg'),
    preRun: [
      () => {
        PotterinkoUi.start(document.getElementById('desktop'));
        for (const setting of query.getAll('env')) {
          const at = setting.indexOf('=');
          globalThis.Module.ENV[setting.slice(0, at)] = setting.slice(at + 1);
        }
      },
    ],
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    onExit: (status) => {
      globalThis.potterinkoExit = status;
    },
    onAbort: (what) => {
      console.error(`aborted: ${what}`);
      globalThis.potterinkoExit = 134;
    },
  };
  const program = document.createElement('script');
  program.src = 'potterinko_window_tests.js';
  document.head.append(program);
})();
