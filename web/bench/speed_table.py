#!/usr/bin/env python3
"""The speed table from web_solver_speed's Google Benchmark JSON files:
native.json (1 and N threads), wasm.json (the one-thread module, 1) and
wasm-threads.json (the threaded module, 1 and N), and optionally
native-alone.json (natively with no thread started, 1: the clause search
then runs on the one thread, as in the one-thread module, where natively
threads:1 still runs it beside the main search) and native-one-core.json
(natively threads:1 held to one core). Per puzzle the time of
each, then over the puzzles the median and the largest of each time and of
each ratio, with the puzzle of the largest ratio."""
import json
import statistics
import sys


def times(path):
    """{(puzzle, threads): milliseconds} of one file."""
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    out = {}
    for run in runs:
        if run.get("run_type", "iteration") != "iteration":
            continue
        parts = run["name"].split("/")
        out[(parts[1], int(parts[2].split(":")[1]))] = run["real_time"]
    return out


def main():
    native, wasm, wasm_threads = (times(p) for p in sys.argv[1:4])
    alone = times(sys.argv[4]) if len(sys.argv) > 4 else None
    one_core = times(sys.argv[5]) if len(sys.argv) > 5 else None
    many = max(t for _, t in native)
    puzzles = sorted({p for p, _ in wasm})
    columns = [
        ("native 1", lambda p: native.get((p, 1))),
        (f"native {many}", lambda p: native.get((p, many))),
        ("wasm 1", lambda p: wasm.get((p, 1))),
        ("wasm-thr 1", lambda p: wasm_threads.get((p, 1))),
        (f"wasm-thr {many}", lambda p: wasm_threads.get((p, many))),
    ]
    if alone is not None:
        columns.append(("native alone", lambda p: alone.get((p, 1))))
    # Thread count 0: as many as the page's own counts use on that board.
    page = any(t == 0 for _, t in wasm_threads)
    if page:
        columns.append(("wasm-thr page", lambda p: wasm_threads.get((p, 0))))
    page_column = len(columns) - 1
    # Natively threads:1 on a single core: the clause search beside the
    # main search then shares the core, as it must in the one-thread module.
    if one_core is not None:
        columns.append(("native 1 core", lambda p: one_core.get((p, 1))))
    ratios = [
        ("wasm 1 / native 1", 2, 0),
        (f"native {many} / native 1", 1, 0),
        (f"wasm-thr {many} / native {many}", 4, 1),
        (f"wasm-thr {many} / wasm 1", 4, 2),
        ("wasm-thr 1 / wasm 1", 3, 2),
        (f"wasm-thr {many} / wasm-thr 1", 4, 3),
        ("wasm-thr 1 / native 1", 3, 0),
    ]
    if alone is not None:
        ratios.append(("wasm 1 / native alone", 2, 5))
    if page:
        ratios.append(("wasm-thr page / wasm 1", page_column, 2))
        ratios.append(("wasm-thr page / wasm-thr 1", page_column, 3))
    if one_core is not None:
        ratios.append(("wasm 1 / native 1 core", 2, len(columns) - 1))
    rows = []
    for p in puzzles:
        row = [f(p) for _, f in columns]
        if all(v is not None for v in row):
            rows.append((p, row))
    print(f"{len(rows)} puzzles; milliseconds per count")
    print(f"{'':24}" + "".join(f"{name:>16}" for name, _ in columns))
    for label, pick in (("median", statistics.median), ("max", max)):
        print(f"{label:24}" + "".join(f"{pick(r[i] for _, r in rows):16.2f}" for i in range(len(columns))))
    print()
    print(f"{'ratio':28}{'median':>10}{'max':>10}  puzzle of the max")
    for name, a, b in ratios:
        values = [(r[a] / r[b], p) for p, r in rows]
        top = max(values)
        print(f"{name:28}{statistics.median(v for v, _ in values):10.2f}{top[0]:10.2f}  {top[1]}")
    print("\nthe five largest of each ratio (times in ms: the ratio's two columns)")
    for name, a, b in ratios:
        top5 = sorted(((r[a] / r[b], p, r[a], r[b]) for p, r in rows), reverse=True)[:5]
        print(f"{name:28}" + "  ".join(f"{p} {v:.2f} ({x:.1f}/{y:.1f})" for v, p, x, y in top5))
    # The ratios over the puzzles that take a while natively, where fixed
    # costs (a thread's start, a first allocation) weigh less.
    slow = [(p, r) for p, r in rows if r[0] >= 5]
    if slow:
        print(f"\nover the {len(slow)} puzzles of 5 ms or more natively on one thread:")
        for name, a, b in ratios:
            values = [(r[a] / r[b], p) for p, r in slow]
            top = max(values)
            print(f"{name:28}{statistics.median(v for v, _ in values):10.2f}{top[0]:10.2f}  {top[1]}")


if __name__ == "__main__":
    main()
