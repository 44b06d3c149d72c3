// The page's tests from outside: each scenario in turn, told the browser
// and the site, a line for each ("ok" with its time, or "FAIL" with the
// error), so that one failing leaves the others to run.
'use strict';

// How many failed.
async function runScenarios(scenarios, browser, site) {
  let failed = 0;
  for (const [name, scenario] of Object.entries(scenarios)) {
    const started = Date.now();
    try {
      await scenario(browser, site);
      console.log(`ok    ${name} (${Date.now() - started} ms)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL  ${name}: ${error.stack}`);
    }
  }
  return failed;
}

module.exports = { runScenarios };
