// Orvanta's page: the fields, the URL fragment, and the design core running
// in Web Workers (orvanta.js, the core in WebAssembly). Every number is read,
// checked, solved and written by the core; the page draws what it answers.
"use strict";

// The worker's whole script: the core's factory and this loop, started from a
// Blob of their text so that the page also runs from file://.
function workerMain() {
  const ready = OrvantaCore();
  self.onmessage = (event) => {
    const { id, op, request } = event.data;
    ready.then((core) => {
      const began = performance.now();
      const fn = { defaults: core._orvanta_defaults, solve: core._orvanta_solve,
                   tolerance: core._orvanta_tolerance }[op];
      let answer;
      if (op === "defaults") {
        const out = fn();
        answer = core.UTF8ToString(out);
        core._free(out);
      } else {
        const size = core.lengthBytesUTF8(request) + 1;
        const text = core._malloc(size);
        core.stringToUTF8(request, text, size);
        const out = fn(text);
        core._free(text);
        answer = core.UTF8ToString(out);
        core._free(out);
      }
      self.postMessage({ id, op, answer, took: performance.now() - began });
    });
  };
}

const workerUrl = URL.createObjectURL(new Blob(
  ["var _scriptDir = undefined;\nvar OrvantaCore = " + OrvantaCore.toString() + ";\n(" +
   workerMain.toString() + ")();\n"], { type: "text/javascript" }));

// One worker answers the field edits; the Monte Carlo run has its own, which
// a new request replaces rather than waits for.
class CoreWorker {
  constructor(onAnswer) {
    this.onAnswer = onAnswer;
    this.nextId = 0;
    this.busy = false;
    this.start();
  }
  start() {
    this.worker = new Worker(workerUrl);
    this.worker.onmessage = (event) => { this.busy = false; this.onAnswer(event.data); };
  }
  post(op, request) {
    const id = ++this.nextId;
    this.busy = true;
    this.worker.postMessage({ id, op, request });
    return id;
  }
  restart() {
    this.worker.terminate();
    this.busy = false;
    this.start();
  }
}

const $ = (id) => document.getElementById(id);
const form = $("request");
const fieldNames = Array.from(form.elements).filter((e) => e.name).map((e) => e.name);
const svgNs = "http://www.w3.org/2000/svg";

const state = {
  defaults: null,     // the core's fields and choices
  chosen: 0,          // the chosen row
  lastSolveId: 0,     // the newest solve asked for
  pending: null,      // a request waiting for the solver to be free
  inFlight: false,
  lastTolId: 0,
  answer: null,       // the last good answer
  restoring: null,    // the fields a link set, until the core has read them
  urls: {},           // object URLs of the downloads
};
window.orvanta = state;  // for the page's tests and benchmarks
// The core's raw answer to one request, from a worker of its own: the tests
// hold it against the native build's.
state.ask = (op, text) => new Promise((resolve) => {
  const worker = new Worker(workerUrl);
  worker.onmessage = (event) => { worker.terminate(); resolve(event.data.answer); };
  worker.postMessage({ id: 1, op, request: text });
});

// The fields as the core reads them, every value as typed.
function request() {
  const r = {};
  for (const name of fieldNames) r[name] = form.elements[name].value;
  r.chosen = String(state.chosen);
  return JSON.stringify(r);
}

// ---- the URL fragment ----------------------------------------------------

function writeFragment() {
  const params = new URLSearchParams();
  for (const name of fieldNames) {
    const value = form.elements[name].value;
    if (value !== state.defaults.fields[name]) params.set(name, value);
  }
  if (state.chosen) params.set("chosen", String(state.chosen));
  const hash = params.toString();
  history.replaceState(null, "", hash ? "#" + hash : location.pathname + location.search);
}

// Sets the fields a link holds; anything it cannot hold leaves the default.
function readFragment() {
  const hash = location.hash.slice(1);
  if (!hash) return null;
  let params;
  try {
    params = new URLSearchParams(hash);
    decodeURIComponent(hash.replace(/\+/g, " "));
  } catch (e) {
    showNote("The link's request could not be read; the defaults are shown.");
    return null;
  }
  const set = [];
  for (const [key, value] of params) {
    if (key === "chosen" && /^[0-9]{1,3}$/.test(value)) {
      state.chosen = Number(value);
    } else if (fieldNames.includes(key) && value.length <= 200) {
      const element = form.elements[key];
      element.value = value;
      if (element.value !== value) {  // a choice the select does not offer
        element.value = state.defaults.fields[key];
        set.push({ key, reason: "not one of its choices" });
        continue;
      }
      set.push({ key });
    }
  }
  return set;
}

function showNote(text) {
  const note = $("note");
  note.textContent = text;
  note.hidden = !text;
}

// ---- fields ---------------------------------------------------------------

function fillChoices(select, names) {
  select.replaceChildren(...names.map((n) => new Option(n, n)));
}

function setDefaults() {
  for (const name of fieldNames) form.elements[name].value = state.defaults.fields[name];
  state.chosen = 0;
}

// Shows the target fields of the chosen kind and the kinds the circuit gives.
function showTargetFields() {
  const mono = form.elements.circuit.value === "Monostable";
  const target = form.elements.target;
  target.querySelector('option[value="frequency"]').disabled = mono;
  target.querySelector('option[value="pulse"]').disabled = !mono;
  if (mono && target.value === "frequency") target.value = "pulse";
  if (!mono && target.value === "pulse") target.value = "frequency";
  for (const div of form.querySelectorAll("[data-for]")) div.hidden = div.dataset.for !== target.value;
  // A fixed potentiometer goes with a fixed target; the diode with AstableDiode.
  form.elements.pot.disabled = form.elements.wiper.disabled = target.value === "range";
  form.elements.diode.disabled = form.elements.circuit.value !== "AstableDiode";
}

function markFields(marks) {
  for (const name of fieldNames) {
    const element = form.elements[name];
    const reasonId = "reason-" + name;
    let reason = $(reasonId);
    if (marks[name]) {
      if (!reason) {
        reason = document.createElement("span");
        reason.id = reasonId;
        reason.className = "reason";
        element.insertAdjacentElement("afterend", reason);
      }
      reason.textContent = marks[name];
      element.setAttribute("aria-invalid", "true");
      element.setAttribute("aria-describedby", reasonId);
    } else if (reason) {
      reason.remove();
      element.removeAttribute("aria-invalid");
      element.removeAttribute("aria-describedby");
    }
  }
}

// ---- solving ----------------------------------------------------------------

const solver = new CoreWorker(onAnswer);
const tolerance = new CoreWorker(onAnswer);

function solve() {
  // The Monte Carlo run answers the request it started from: an edit drops it.
  clearTimeout(state.tolTimer);
  state.lastTolId = -1;
  setLink("dl-samples", null);
  writeFragment();
  const text = request();
  if (state.inFlight) {
    state.pending = text;  // only the newest waits
    return;
  }
  state.inFlight = true;
  state.lastSolveId = solver.post("solve", text);
  state.lastRequest = text;
}

function onAnswer(message) {
  if (message.op === "defaults") return startWithDefaults(JSON.parse(message.answer));
  if (message.op === "tolerance") {
    if (message.id === state.lastTolId) showTolerance(JSON.parse(message.answer));
    return;
  }
  state.inFlight = false;
  if (state.pending !== null) {
    const text = state.pending;
    state.pending = null;
    state.inFlight = true;
    state.lastSolveId = solver.post("solve", text);
    state.lastRequest = text;
    return;  // an older answer: the newer request is being solved
  }
  const began = performance.now();
  const answer = JSON.parse(message.answer);
  const text = state.lastRequest;
  const good = showAnswer(answer, text);
  state.coreTook = message.took;  // the core's share, in the worker
  state.tableTook = performance.now() - began;  // the page's, to the table written
  state.answered = message.id;
  // The notes, plots and downloads follow in a task of their own, so that the
  // table is written first. They belong to the last table written, which a
  // refused request leaves in place: only a new table replaces them.
  if (good) {
    clearTimeout(state.detailsTimer);
    state.detailsPending = true;
    state.detailsTimer = setTimeout(() => {
      const drawing = performance.now();
      showDetails(answer, text);
      state.detailsTook = performance.now() - drawing;
      if (state.editedAt !== undefined) state.editToDrawn = performance.now() - state.editedAt;
      state.detailsPending = false;
      state.shown = state.answered;
    }, 0);
  } else if (!state.detailsPending) {
    state.shown = message.id;
  }
}

// Marks the fields and writes the table; false when the answer has no
// results to show, and the last ones stay.
function showAnswer(answer, text) {
  markFields(answer.fields || {});
  if (state.restoring) {
    const refused = state.restoring.filter((f) => f.reason || (answer.fields && answer.fields[f.key]));
    state.restoring = null;
    if (refused.length) {
      for (const f of refused) form.elements[f.key].value = state.defaults.fields[f.key];
      showNote("The link's " + refused.map((f) => f.key).join(", ") +
               " could not be used; the defaults are shown for " +
               (refused.length === 1 ? "it." : "them."));
      showTargetFields();
      solve();
      return false;
    }
  }
  const error = $("error");
  if (!answer.ok) {
    const bad = Object.keys(answer.fields || {});
    error.textContent = answer.error ||
      (bad.length === 1 ? "One value is not usable: " : "Values are not usable: ") +
        bad.map((k) => form.querySelector('label[for="' + k + '"]').textContent + " (" +
                       answer.fields[k] + ")").join("; ") + ". The last results stay.";
    error.hidden = false;
    $("results").classList.add("stale");
    $("status").textContent = answer.error ? answer.error : error.textContent;
    return false;
  }
  error.hidden = true;
  $("results").classList.remove("stale");
  state.answer = answer;
  state.answerRequest = text;
  showTable(answer);
  announce(answer);
  // Since navigation began, and since the last edit: the benchmarks read these.
  if (state.firstRow === undefined) state.firstRow = performance.now();
  if (state.editedAt !== undefined) state.editToTable = performance.now() - state.editedAt;
  return true;
}

function showDetails(answer, text) {
  showNotes(answer.notes || []);
  showDownloads(answer.downloads || {});
  drawWave(answer.waveform);
  drawSweep(answer.sweep, answer.oscillates);
  // The Monte Carlo run of the chosen design, in its own worker.
  setLink("dl-samples", null);
  drawHist(null);
  // Started once typing pauses, so that it never competes with the next
  // keystroke's solve; a run still going for an older request is dropped.
  clearTimeout(state.tolTimer);
  if (answer.chosen !== undefined) {
    $("hist-readout").textContent = "Monte Carlo run in progress…";
    state.tolTimer = setTimeout(() => {
      if (tolerance.busy) tolerance.restart();
      state.lastTolId = tolerance.post("tolerance", text);
    }, 250);
  }
}

function announce(answer) {
  const rows = answer.table.rows;
  let text;
  if (!rows.length) {
    text = "No design: " + (answer.reason || "nothing runs");
  } else {
    const best = rows[0];
    const header = answer.table.header;
    const parts = header.slice(1, -1).map((h, i) => h + " " + best[i + 1]).join(", ");
    text = (answer.reachable ? rows.length + (rows.length === 1 ? " design" : " designs") +
            ". Best: " : "Out of reach: " + answer.reason + ". The closest: ") + parts + ".";
  }
  $("status").textContent = text;
}

function showTable(answer) {
  const table = $("designs");
  const header = answer.table.header;
  const tr = document.createElement("tr");
  for (const h of header) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = h;
    tr.append(th);
  }
  table.tHead.replaceChildren(tr);
  const designs = answer.solve.designs;
  const rows = answer.table.rows.map((cells, i) => {
    const row = document.createElement("tr");
    row.dataset.design = JSON.stringify(designs[i]);
    if (i === answer.chosen) row.className = "chosen";
    cells.forEach((cell, c) => {
      const td = document.createElement(c === 0 ? "th" : "td");
      if (c === 0) {
        td.scope = "row";
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = cell;
        button.setAttribute("aria-label", "Choose design " + cell);
        button.setAttribute("aria-pressed", String(i === answer.chosen));
        button.addEventListener("click", () => { state.chosen = i; solve(); });
        td.append(button);
      } else {
        td.textContent = cell;
      }
      row.append(td);
    });
    return row;
  });
  table.tBodies[0].replaceChildren(...rows);
}

function showNotes(notes) {
  const list = $("notes");
  if (!notes.length) {
    const li = document.createElement("li");
    li.textContent = "The chosen design breaks no design rule.";
    list.replaceChildren(li);
    return;
  }
  list.replaceChildren(...notes.map((n) => {
    const li = document.createElement("li");
    const b = document.createElement("strong");
    b.textContent = n.id + ": ";
    const fig = document.createElement("div");
    fig.className = "figure";
    fig.textContent = n.figure;
    li.append(b, n.message, fig);
    return li;
  }));
}

function setLink(id, text, type) {
  const a = $(id);
  if (state.urls[id]) URL.revokeObjectURL(state.urls[id]);
  state.urls[id] = null;
  if (text === null || text === undefined) {
    a.removeAttribute("href");
    a.setAttribute("aria-disabled", "true");
    return;
  }
  state.urls[id] = URL.createObjectURL(new Blob([text], { type: type || "text/plain" }));
  a.href = state.urls[id];
  a.removeAttribute("aria-disabled");
}

function showDownloads(d) {
  setLink("dl-design", d["design.json"], "application/json");
  setLink("dl-sweep", d["sweep.csv"], "text/csv");
  setLink("dl-netlist", d["netlist.cir"]);
}

function showTolerance(t) {
  if (!t.ok) {
    $("hist-readout").textContent = t.error || "No Monte Carlo run.";
    return;
  }
  setLink("dl-samples", t.samplesCsv, "text/csv");
  drawHist(t);
  $("hist-readout").textContent = "Point at the plot for its values.";
}

// ---- plots ------------------------------------------------------------------

// A number with an SI prefix and four figures, for the plots' ticks and readouts.
function si(value, unit) {
  if (!Number.isFinite(value)) return "—";
  if (value === 0) return "0 " + unit;
  const prefixes = [[1e9, "G"], [1e6, "M"], [1e3, "k"], [1, ""], [1e-3, "m"], [1e-6, "µ"],
                    [1e-9, "n"], [1e-12, "p"]];
  const unitless = unit === "%" || unit === "V";
  for (const [f, p] of prefixes) {
    if (unitless ? f === 1 : Math.abs(value) >= f * 0.9995 || f === 1e-12) {
      if (unit === "s" && f > 1) continue;
      return (value / f).toPrecision(4) + " " + p + unit;
    }
  }
  return value.toPrecision(4) + " " + unit;
}

const plot = { left: 44, right: 392, top: 20, bottom: 176 };

function el(name, attrs, text) {
  const e = document.createElementNS(svgNs, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  return e;
}

function frame(svg, xLabel, yLabel) {
  svg.replaceChildren(
    el("line", { class: "axis", x1: plot.left, y1: plot.bottom, x2: plot.right, y2: plot.bottom }),
    el("line", { class: "axis", x1: plot.left, y1: plot.top, x2: plot.left, y2: plot.bottom }),
    el("text", { x: plot.right, y: 196, "text-anchor": "end" }, xLabel),
    el("text", { x: 2, y: 10 }, yLabel));
}

function path(points) {
  return points.map((p, i) => (i ? "L" : "M") + p[0].toFixed(2) + " " + p[1].toFixed(2)).join("");
}

// Follows the pointer over a plot: `at(x01)` gives the readout at 0..1 of the width.
function follow(svg, readout, at) {
  svg.onpointermove = (event) => {
    const box = svg.getBoundingClientRect();
    const x = (event.clientX - box.left) / box.width * 400;
    const f = (x - plot.left) / (plot.right - plot.left);
    if (f < 0 || f > 1) return;
    let cursor = svg.querySelector(".cursor");
    if (!cursor) svg.append(cursor = el("line", { class: "cursor", y1: plot.top, y2: plot.bottom }));
    cursor.setAttribute("x1", x);
    cursor.setAttribute("x2", x);
    readout.textContent = at(f);
  };
}

function empty(svg, readout, text) {
  frame(svg, "", "");
  svg.append(el("text", { x: 200, y: 100, "text-anchor": "middle" }, text));
  svg.onpointermove = null;
  readout.textContent = text;
}

function drawWave(w) {
  const svg = $("wave");
  const readout = $("wave-readout");
  if (!w || !w.ok) return empty(svg, readout, w ? w.status : "No design.");
  const vs = w.supply;
  const lo = w.capMin;
  const hi = w.capMax;
  // The capacitor charges towards the supply and discharges towards 0 V: one
  // exponential each way between the levels the core gives.
  let phases;
  if (w.oscillates) {
    const tauH = w.high / Math.log((vs - lo) / (vs - hi));
    const tauL = w.low / Math.log(hi / lo);
    const one = [
      { len: w.high, out: vs, v: (t) => vs - (vs - lo) * Math.exp(-t / tauH) },
      { len: w.low, out: 0, v: (t) => hi * Math.exp(-t / tauL) }];
    phases = one.concat(one);
  } else {
    const tau = w.pulse / Math.log(vs / (vs - hi));
    phases = [
      { len: w.pulse * 0.25, out: 0, v: () => lo },
      { len: w.pulse, out: vs, v: (t) => vs - (vs - lo) * Math.exp(-t / tau) },
      { len: w.pulse * 0.5, out: 0, v: () => lo }];
  }
  const total = phases.reduce((s, p) => s + p.len, 0);
  const x = (t) => plot.left + t / total * (plot.right - plot.left);
  const y = (v) => plot.bottom - v / (vs * 1.05) * (plot.bottom - plot.top);
  const sample = (t) => {
    let start = 0;
    for (let i = 0; i < phases.length; ++i) {
      const p = phases[i];
      if (t <= start + p.len || i === phases.length - 1) return { out: p.out, v: p.v(t - start) };
      start += p.len;
    }
  };
  const cap = [];
  const out = [];
  for (let i = 0; i <= 400; ++i) {
    const t = total * i / 400;
    const s = sample(t);
    cap.push([x(t), y(s.v)]);
    out.push([x(t), y(s.out)]);
  }
  frame(svg, "time (" + si(total, "s") + " shown)", "V");
  svg.append(
    el("path", { class: "c2", d: path(out) }),
    el("path", { class: "c1", d: path(cap) }),
    el("text", { x: plot.left - 4, y: y(vs) + 3, "text-anchor": "end" }, si(vs, "V")),
    el("text", { x: plot.left - 4, y: y(0) + 3, "text-anchor": "end" }, "0"),
    el("text", { x: plot.left + 4, y: plot.top + 8 }, "output"),
    el("text", { x: plot.left + 60, y: plot.top + 8 }, "capacitor"));
  follow(svg, readout, (f) => {
    const t = f * total;
    const s = sample(t);
    return "t = " + si(t, "s") + ": output " + (s.out > 0 ? "high" : "low") +
      ", capacitor " + si(s.v, "V");
  });
}

function drawSweep(points, oscillates) {
  const svg = $("sweep");
  const readout = $("sweep-readout");
  if (!points) return empty(svg, readout, "This design has no potentiometer to sweep.");
  const ok = points.filter((p) => p.ok);
  if (!ok.length) return empty(svg, readout, "No wiper position runs.");
  const key = oscillates ? "frequency" : "pulse";
  const unit = oscillates ? "Hz" : "s";
  const values = ok.map((p) => p[key]);
  const min = Math.min(...values);
  const max = Math.max(...values);
  const span = max - min || Math.abs(max) || 1;
  const x = (w) => plot.left + w / 1000 * (plot.right - plot.left);
  const y = (v) => plot.bottom - (v - min) / span * (plot.bottom - plot.top);
  frame(svg, "wiper 0 … 1000", oscillates ? "frequency" : "pulse");
  svg.append(
    el("path", { class: "c1", d: path(ok.map((p) => [x(p.wiper), y(p[key])])) }),
    el("text", { x: plot.left + 3, y: y(max) + 11 }, si(max, unit)),
    el("text", { x: plot.left + 3, y: y(min) - 3 }, si(min, unit)));
  if (oscillates) {
    const dy = (d) => plot.bottom - d / 100 * (plot.bottom - plot.top);
    svg.append(el("path", { class: "c2", d: path(ok.map((p) => [x(p.wiper), dy(p.duty)])) }),
               el("text", { x: plot.right, y: plot.top - 4, "text-anchor": "end" }, "duty, 0 to 100 %"));
  }
  follow(svg, readout, (f) => {
    const p = points[Math.round(f * (points.length - 1))];
    if (!p.ok) return "wiper " + p.wiper + ": does not run";
    return "wiper " + p.wiper + " (" + si(p.resistance, "Ω") + "): " + si(p[key], unit) +
      (oscillates ? ", duty " + p.duty.toFixed(2) + " %" : "");
  });
}

function drawHist(t) {
  const svg = $("hist");
  const readout = $("hist-readout");
  if (!t) return empty(svg, readout, "Monte Carlo run in progress…");
  const values = t.values.filter((v) => v !== null);
  if (!values.length) return empty(svg, readout, "No sample runs.");
  const unit = t.oscillates ? "Hz" : "s";
  let min = Infinity;
  let max = -Infinity;
  for (const v of values) { if (v < min) min = v; if (v > max) max = v; }
  const bins = 40;
  const width = (max - min) / bins || 1;
  const counts = new Array(bins).fill(0);
  for (const v of values) counts[Math.min(bins - 1, Math.floor((v - min) / width))]++;
  const top = Math.max(...counts);
  const bw = (plot.right - plot.left) / bins;
  frame(svg, (t.oscillates ? "frequency" : "pulse") + ", " + values.length + " samples", "count");
  counts.forEach((c, i) => {
    const h = c / top * (plot.bottom - plot.top);
    svg.append(el("rect", { class: "bar", x: plot.left + i * bw, y: plot.bottom - h,
                            width: Math.max(bw - 1, 1), height: h }));
  });
  if (t.nominal !== null && t.nominal >= min && t.nominal <= max) {
    const nx = plot.left + (t.nominal - min) / (max - min || 1) * (plot.right - plot.left);
    svg.append(el("line", { class: "mark", x1: nx, x2: nx, y1: plot.top, y2: plot.bottom }));
  }
  svg.append(
    el("text", { x: plot.left, y: 188 }, si(min, unit)),
    el("text", { x: plot.right, y: 188, "text-anchor": "end" }, si(max, unit)),
    el("text", { x: plot.left - 4, y: plot.top + 14, "text-anchor": "end" }, String(top)));
  follow(svg, readout, (f) => {
    const i = Math.min(bins - 1, Math.floor(f * bins));
    return si(min + i * width, unit) + " to " + si(min + (i + 1) * width, unit) + ": " +
      counts[i] + " samples";
  });
}

// ---- start --------------------------------------------------------------------

function startWithDefaults(defaults) {
  state.defaults = defaults;
  fillChoices(form.elements.circuit, defaults.circuits);
  fillChoices(form.elements.model, defaults.models);
  for (const s of form.querySelectorAll("[data-series]")) fillChoices(s, defaults.series);
  fillChoices(form.elements.capKind, defaults.capKinds);
  setDefaults();
  state.restoring = readFragment();
  showTargetFields();
  // A text field answers each keystroke; a choice answers once it changes.
  const edited = (event) => {
    if ((event.type === "change") !== (event.target.tagName === "SELECT")) return;
    state.editedAt = performance.now();
    if (event.target.name === "circuit" || event.target.name === "target") showTargetFields();
    if (event.target.name !== "samples") state.chosen = 0;
    solve();
  };
  form.addEventListener("input", edited);
  form.addEventListener("change", edited);
  window.addEventListener("hashchange", () => {
    setDefaults();
    state.restoring = readFragment();
    showTargetFields();
    solve();
  });
  solve();
}

form.addEventListener("submit", (event) => event.preventDefault());
solver.post("defaults", "");
