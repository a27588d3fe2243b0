#!/usr/bin/env node
// Runs the Khronos glTF Validator on each file named: prints every message
// of the report as "FILE: SEVERITY CODE POINTER MESSAGE" and the counts, and
// exits 1 when any file has an error or a warning.  Companion files (.bin,
// images) are read from beside the file, as a viewer would.
//
//   NODE_PATH=<folder holding node_modules/gltf-validator> node gltf-validate.js FILE...

const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

const kSeverity = ['error', 'warning', 'info', 'hint'];

async function validate(file) {
  const bytes = new Uint8Array(fs.readFileSync(file));
  const folder = path.dirname(file);
  const report = await validator.validateBytes(bytes, {
    uri: path.basename(file),
    maxIssues: 0,
    externalResourceFunction: (uri) =>
      new Promise((resolve, reject) => {
        fs.readFile(path.join(folder, decodeURIComponent(uri)), (err, data) =>
          err ? reject(err.toString()) : resolve(new Uint8Array(data)));
      }),
  });
  for (const m of report.issues.messages)
    console.log(`${file}: ${kSeverity[m.severity]} ${m.code} ${m.pointer || ''} ${m.message}`);
  const i = report.issues;
  console.log(`${file}: ${i.numErrors} errors, ${i.numWarnings} warnings, ${i.numInfos} infos, ${i.numHints} hints`);
  return i.numErrors + i.numWarnings;
}

(async () => {
  let bad = 0;
  for (const file of process.argv.slice(2)) bad += await validate(file);
  process.exit(bad ? 1 : 0);
})().catch((e) => {
  console.error(String(e));
  process.exit(2);
});
