// Times two float mesh-Boolean libraries (Manifold and JSCAD) on the benchmark workloads
// that bench/models holds as scripts, so bench/run.py --peers can set brelvane's times beside
// theirs. The meshes are built exactly as brelvane's primitives build them (same vertex
// layout of cube faces, sphere rings and cylinder fragments, same fragment counts), moved in
// doubles as the evaluator moves them, and handed to each library as its own solid; the
// timed part is: the library's solids from those polygons, the Booleans, and the result
// mesh taken back out (Manifold evaluates lazily, so its result is asked for).
//
// Usage: node peers.mjs [--repeat N] [--peer manifold|jscad] [WORKLOAD...], or --list for
// the workload names, which are those of their models in bench/models. One JSON object per
// line goes to stdout for each peer and workload: seconds (best of N, default 3), facets,
// volume, and whether the result is closed (every edge, by vertex position, used exactly
// twice, once each way, as in a file of positions); Manifold's also tell whether it is
// closed by vertex index and how many of its vertices share a position with another. A
// workload that fails gives an object with "error" and the exit status 1.
// Both libraries run on one thread here: node runs the script on one, and the Manifold
// package's WebAssembly build has no threads. Manifold keeps vertex positions as 32-bit
// floats, so its input is the same mesh rounded to float.
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

// ---- The meshes of brelvane's primitives: lists of polygons, each a list of [x, y, z],
// counterclockwise seen from outside.

const GRID_STEP_FINE = 2 ** -20;

function fragmentCount(r, fn, fs = 2, fa = 12) {
  if (r < GRID_STEP_FINE) return 3;
  if (fn > 0) return fn < 3 ? 3 : Math.trunc(fn);
  return Math.ceil(Math.max(Math.min(360 / fa, (2 * Math.PI * r) / fs), 5));
}

function circlePoints(r, n) {
  const points = [];
  for (let k = 0; k < n; ++k) {
    const a = (2 * Math.PI * k) / n;
    points.push([r * Math.cos(a), r * Math.sin(a)]);
  }
  return points;
}

function cube(size, center = false) {
  const [x, y, z] = Array.isArray(size) ? size : [size, size, size];
  const [x1, x2] = center ? [-x / 2, x / 2] : [0, x];
  const [y1, y2] = center ? [-y / 2, y / 2] : [0, y];
  const [z1, z2] = center ? [-z / 2, z / 2] : [0, z];
  return [
    [[x1, y1, z2], [x2, y1, z2], [x2, y2, z2], [x1, y2, z2]], // top
    [[x1, y2, z1], [x2, y2, z1], [x2, y1, z1], [x1, y1, z1]], // bottom
    [[x1, y1, z1], [x2, y1, z1], [x2, y1, z2], [x1, y1, z2]], // front
    [[x2, y1, z1], [x2, y2, z1], [x2, y2, z2], [x2, y1, z2]], // right
    [[x2, y2, z1], [x1, y2, z1], [x1, y2, z2], [x2, y2, z2]], // back
    [[x1, y2, z1], [x1, y1, z1], [x1, y1, z2], [x1, y2, z2]], // left
  ];
}

function sphere(r, fn) {
  const n = fragmentCount(r, fn);
  const rings = Math.trunc((n + 1) / 2);
  const ring = [];
  for (let i = 0; i < rings; ++i) {
    const phi = ((i + 0.5) * Math.PI) / rings;
    const z = r * Math.cos(phi);
    ring.push(circlePoints(r * Math.sin(phi), n).map(([x, y]) => [x, y, z]));
  }
  const polygons = [ring[0].slice()];
  for (let i = 0; i + 1 < rings; ++i) {
    const upper = ring[i];
    const lower = ring[i + 1];
    for (let k = 0; k < n; ++k) {
      const next = (k + 1) % n;
      polygons.push([lower[k], lower[next], upper[k]]);
      polygons.push([lower[next], upper[next], upper[k]]);
    }
  }
  polygons.push(ring[rings - 1].slice().reverse());
  return polygons;
}

function cylinder({ h, r1, r2, fn, center = false }) {
  const n = fragmentCount(Math.max(r1, r2), fn);
  const z1 = center ? -h / 2 : 0;
  const z2 = center ? h / 2 : h;
  const B = circlePoints(r1, n).map(([x, y]) => [x, y, z1]);
  const T = circlePoints(r2, n).map(([x, y]) => [x, y, z2]);
  const polygons = [];
  for (let i = 0; i < n; ++i) {
    const j = (i + 1) % n;
    if (r1 === r2) {
      polygons.push([B[j], T[j], T[i], B[i]]);
      continue;
    }
    if (r1 > 0) polygons.push([B[j], T[i], B[i]]);
    if (r2 > 0) polygons.push([B[j], T[j], T[i]]);
  }
  if (r1 > 0) polygons.push(B.slice().reverse());
  if (r2 > 0) polygons.push(T.slice());
  return polygons;
}

function translate([dx, dy, dz], polygons) {
  return polygons.map((polygon) => polygon.map(([x, y, z]) => [x + dx, y + dy, z + dz]));
}

// A rotation as the transform module makes it: about x, then y, then z, through unit
// quaternions, in degrees.
function rotate([ax, ay, az], polygons) {
  const quaternion = (angle, axis) => {
    const h = (angle * Math.PI) / 360;
    const q = [Math.cos(h), 0, 0, 0];
    q[1 + axis] = Math.sin(h);
    return q;
  };
  const multiply = ([w1, x1, y1, z1], [w2, x2, y2, z2]) => [
    w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2,
    w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
    w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2,
    w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2,
  ];
  const [w, x, y, z] = multiply(multiply(quaternion(az, 2), quaternion(ay, 1)), quaternion(ax, 0));
  const m = [
    [1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
    [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
    [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)],
  ];
  return polygons.map((polygon) => polygon.map((p) => [0, 1, 2].map((r) => m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2])));
}

// An upright prism over a counterclockwise polygon of the plane, from z = 0 to h.
function prism(points, h) {
  const polygons = [points.map(([x, y]) => [x, y, 0]).reverse(), points.map(([x, y]) => [x, y, h])];
  for (let i = 0; i < points.length; ++i) {
    const [a, b] = [points[i], points[(i + 1) % points.length]];
    polygons.push([[a[0], a[1], 0], [b[0], b[1], 0], [b[0], b[1], h], [a[0], a[1], h]]);
  }
  return polygons;
}

// The revolution of a profile as rotate_extrude makes it: rings from -90 degrees on,
// two triangles per profile edge and fragment.
function revolve(profile, fragments) {
  let area = 0;
  for (let i = 0; i < profile.length; ++i) {
    const [a, b] = [profile[i], profile[(i + 1) % profile.length]];
    area += a[0] * b[1] - b[0] * a[1];
  }
  const v = area < 0 ? profile.slice().reverse() : profile;
  const ring = (j) => {
    const a = (2 * Math.PI * (j % fragments)) / fragments - Math.PI / 2;
    return v.map(([x, y]) => [x * Math.sin(a), x * Math.cos(a), y]);
  };
  const polygons = [];
  let current = ring(0);
  for (let j = 0; j < fragments; ++j) {
    const next = ring(j + 1);
    for (let i = 0; i < v.length; ++i) {
      const i2 = (i + 1) % v.length;
      polygons.push([current[i2], next[i2], current[i]], [next[i2], next[i], current[i]]);
    }
    current = next;
  }
  return polygons;
}

const sind = (d) => Math.sin((d * Math.PI) / 180);
const cosd = (d) => Math.cos((d * Math.PI) / 180);

function grid(countI, countJ, step, make) {
  const meshes = [];
  for (let i = 0; i < countI; ++i) {
    for (let j = 0; j < countJ; ++j) meshes.push(translate([step * i, step * j, 0], make()));
  }
  return meshes;
}

// ---- The workloads, each as the Booleans its script asks for. A top-level for loop makes
// a union of its children; a hull of a group takes the group's parts.

const workloads = {
  'cube-minus-sphere': () => ({ op: 'difference', meshes: [cube(20, true), sphere(12, 64)] }),
  'sphere-grid': () => ({ op: 'union', meshes: grid(10, 10, 10, () => sphere(6, 32)) }),
  'cylinder-grid': () => ({
    op: 'union',
    meshes: grid(20, 10, 4, () => cylinder({ h: 2, r1: 3, r2: 3, fn: 32 })),
  }),
  'mixed-cylinders': () => {
    const meshes = [];
    for (let i = 0; i < 20; ++i) {
      for (let j = 0; j < 10; ++j) {
        const h = 5 + ((i * 7 + j * 3) % 11);
        meshes.push(translate([i * 5, j * 5, 0], cylinder({ h, r1: 3, r2: 3, fn: 24 })));
      }
    }
    return { op: 'union', meshes };
  },
  'plate-of-holes': () => {
    const meshes = [cube([150, 150, 4])];
    for (let i = 0; i < 15; ++i) {
      for (let j = 0; j < 15; ++j) {
        meshes.push(translate([5 + 10 * i, 5 + 10 * j, -1], cylinder({ h: 6, r1: 3, r2: 3, fn: 16 })));
      }
    }
    return { op: 'difference', meshes };
  },
  bracket: () => {
    const fn = 24;
    const rounded = (corners) => ({ op: 'hull', children: [cube([120, 5, 5]), ...corners] });
    const base = rounded([5, 115].map((x) => translate([x, 55, 0], cylinder({ h: 5, r1: 5, r2: 5, fn }))));
    const upright = rounded([5, 115].map((x) => translate([x, 5, 55], rotate([90, 0, 0], cylinder({ h: 5, r1: 5, r2: 5, fn })))));
    const fillet = {
      op: 'difference',
      children: [translate([0, 5, 5], cube([120, 5, 5])),
                 translate([-1, 10, 10], rotate([0, 90, 0], cylinder({ h: 122, r1: 5, r2: 5, fn })))],
    };
    const ribs = [];
    for (let i = 0; i <= 20; ++i) ribs.push(translate([5.2 + i * 5.5, 5, 5], rotate([90, 0, 90], prism([[0, 0], [30, 0], [0, 30]], 1.5))));
    const holes = [];
    for (let i = 0; i <= 9; ++i) {
      for (let j = 0; j <= 2; ++j) holes.push(translate([10 + i * 11, 20 + j * 14, -1], cylinder({ h: 7, r1: 2, r2: 2, fn })));
    }
    for (let i = 0; i <= 9; ++i) {
      for (let j = 0; j <= 2; ++j) {
        holes.push(translate([10 + i * 11, -1, 20 + j * 14], rotate([-90, 0, 0], cylinder({ h: 7, r1: 2, r2: 2, fn }))));
      }
    }
    return { op: 'difference', children: [{ op: 'union', children: [base, upright, fillet, ...ribs] }, ...holes] };
  },
  'revolved-part': () => {
    const profile = [];
    for (let i = 0; i < 60; ++i) profile.push(i < 30 ? [20 + 3 * sind(i * 12), i * 1.5] : [28 + 2 * cosd((59 - i) * 12), (59 - i) * 1.5]);
    const holes = [];
    for (let k = 0; k < 20; ++k) {
      holes.push(rotate([0, 0, k * 18], translate([15, 0, 22], rotate([0, 90, 0], cylinder({ h: 20, r1: 2, r2: 2, fn: 24 })))));
    }
    return { op: 'difference', children: [revolve(profile, 128), ...holes] };
  },
  'hull-of-spheres': () => {
    const meshes = [];
    for (let i = 0; i < 50; ++i) {
      const a = (i * 137.5 * Math.PI) / 180;
      meshes.push(translate([20 * Math.cos(a), 20 * Math.sin(a), (i % 7) * 5], sphere(3, 32)));
    }
    return { op: 'hull', meshes };
  },
};

// A workload is a tree: a mesh (a list of polygons) or an operation ('union', 'difference'
// of the first less the others, 'hull') over its children (or, at the top, its meshes).
const children = (node) => node.children || node.meshes;

// ---- The result as a user gets it: closed or not, facets, volume.

function measure(polygons) {
  const key = (p) => `${p[0]},${p[1]},${p[2]}`;
  const edges = new Map();
  let volume = 0;
  for (const polygon of polygons) {
    const a = polygon[0];
    for (let k = 1; k + 1 < polygon.length; ++k) {
      const b = polygon[k];
      const c = polygon[k + 1];
      volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                 a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
    }
    for (let k = 0; k < polygon.length; ++k) {
      const edge = `${key(polygon[k])};${key(polygon[(k + 1) % polygon.length])}`;
      edges.set(edge, (edges.get(edge) || 0) + 1);
    }
  }
  let closed = true;
  for (const [edge, count] of edges) {
    const [from, to] = edge.split(';');
    if (count !== 1 || edges.get(`${to};${from}`) !== 1) {
      closed = false;
      break;
    }
  }
  return { closed, facets: polygons.length, volume };
}

// ---- The two peers: each turns polygon lists into its solids, runs the Booleans, and
// returns the result as polygons (outside the timed part) and a release for its memory.

async function manifoldPeer() {
  const { default: Module } = await import('manifold-3d/manifold');
  const wasm = await Module();
  wasm.setup();
  const { Manifold, Mesh } = wasm;

  // One vertex per distinct position (the library needs shared vertices), polygons as fans:
  // every polygon of the primitives is convex and planar.
  function solid(polygons) {
    const index = new Map();
    const positions = [];
    const triangles = [];
    const vertex = (p) => {
      const k = `${p[0]},${p[1]},${p[2]}`;
      let i = index.get(k);
      if (i === undefined) {
        i = positions.length / 3;
        index.set(k, i);
        positions.push(p[0], p[1], p[2]);
      }
      return i;
    };
    for (const polygon of polygons) {
      const ids = polygon.map(vertex);
      for (let k = 1; k + 1 < ids.length; ++k) triangles.push(ids[0], ids[k], ids[k + 1]);
    }
    const mesh = new Mesh({
      numProp: 3,
      vertProperties: new Float32Array(positions),
      triVerts: new Uint32Array(triangles),
    });
    const result = new Manifold(mesh);
    if (result.status() !== 'NoError') throw new Error(`Manifold refused an input mesh: ${result.status()}`);
    return result;
  }

  return {
    name: 'manifold',
    run(work) {
      const made = [];
      const keep = (m) => (made.push(m), m);
      const evaluate = (node) => {
        if (Array.isArray(node)) return keep(solid(node));
        const solids = children(node).map(evaluate);
        if (node.op === 'union') return keep(Manifold.union(solids));
        if (node.op === 'hull') return keep(Manifold.hull(solids));
        return keep(Manifold.difference(solids[0], solids.length === 2 ? solids[1] : keep(Manifold.union(solids.slice(1)))));
      };
      const mesh = evaluate(work).getMesh();
      return {
        output() {
          const p = mesh.vertProperties;
          const t = mesh.triVerts;
          const polygons = [];
          const at = (i) => [p[3 * i], p[3 * i + 1], p[3 * i + 2]];
          for (let k = 0; k < t.length; k += 3) polygons.push([at(t[k]), at(t[k + 1]), at(t[k + 2])]);
          return polygons;
        },
        // The library closes its result by vertex index and may leave distinct vertices at
        // one position (where it perturbed a tie), which a file of positions cannot keep apart.
        details() {
          const t = mesh.triVerts;
          const edges = new Set();
          for (let k = 0; k < t.length; k += 3) {
            for (let a = 0; a < 3; ++a) edges.add(t[k + a] * 2 ** 26 + t[k + (a + 1) % 3]);
          }
          let closedByIndex = edges.size === t.length;
          for (const e of edges) {
            const from = Math.floor(e / 2 ** 26);
            if (!edges.has((e - from * 2 ** 26) * 2 ** 26 + from)) closedByIndex = false;
          }
          const p = mesh.vertProperties;
          const seen = new Set();
          for (let i = 0; i < p.length; i += 3) seen.add(`${p[i]},${p[i + 1]},${p[i + 2]}`);
          return { closedByIndex, coincidentVertices: p.length / 3 - seen.size };
        },
        release() {
          for (const m of made) m.delete();
        },
      };
    },
  };
}

async function jscadPeer() {
  const { geometries, booleans, hulls } = require('@jscad/modeling');
  return {
    name: 'jscad',
    run(work) {
      const evaluate = (node) => {
        if (Array.isArray(node)) return geometries.geom3.fromPoints(node);
        const solids = children(node).map(evaluate);
        if (node.op === 'union') return booleans.union(solids);
        if (node.op === 'hull') return hulls.hull(solids);
        return booleans.subtract(solids[0], ...solids.slice(1));
      };
      const result = evaluate(work);
      const polygons = geometries.geom3.toPolygons(result);
      return {
        output: () => polygons.map((polygon) => polygon.vertices.map((v) => [v[0], v[1], v[2]])),
        details: () => ({}),
        release() {},
      };
    },
  };
}

const peers = { manifold: manifoldPeer, jscad: jscadPeer };

// ---- Command line.

function parseArguments(argv) {
  const options = { repeat: 3, peers: Object.keys(peers), workloads: [] };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--repeat') options.repeat = Number(argv[++i]);
    else if (arg === '--peer') options.peers = [argv[++i]];
    else options.workloads.push(arg);
  }
  if (options.workloads.length === 0) options.workloads = Object.keys(workloads);
  if (!(options.repeat >= 1)) throw new Error('--repeat needs a count of at least 1');
  for (const p of options.peers) if (!peers[p]) throw new Error(`no peer named ${p}`);
  for (const w of options.workloads) if (!workloads[w]) throw new Error(`no workload named ${w}`);
  return options;
}

if (process.argv.includes('--list')) {
  console.log(Object.keys(workloads).join('\n'));
  process.exit(0);
}
const options = parseArguments(process.argv.slice(2));
for (const peerName of options.peers) {
  let peer;
  try {
    peer = await peers[peerName]();
  } catch (error) {
    process.exitCode = 1;
    for (const workload of options.workloads) {
      console.log(JSON.stringify({ peer: peerName, workload, error: `cannot load: ${error.message || error}` }));
    }
    continue;
  }
  for (const workloadName of options.workloads) {
    const work = workloads[workloadName]();
    let best = Infinity;
    let last = null;
    try {
      for (let i = 0; i < options.repeat; ++i) {
        if (last) last.release();
        last = null;
        const start = process.hrtime.bigint();
        last = peer.run(work);
        const seconds = Number(process.hrtime.bigint() - start) / 1e9;
        best = Math.min(best, seconds);
      }
      const result = { ...measure(last.output()), ...last.details() };
      last.release();
      console.log(JSON.stringify({ peer: peer.name, workload: workloadName, seconds: best, ...result }));
    } catch (error) {
      // One failing workload is a result too; the others still run.
      process.exitCode = 1;
      console.log(JSON.stringify({ peer: peer.name, workload: workloadName, error: String(error.message || error) }));
    }
  }
}
