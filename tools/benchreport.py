#!/usr/bin/env python3
"""Pairs Google Benchmark results with their baselines and prints one table.

A benchmark "Foo/64" is paired with "Foo_baseline/64" (the plain Qt or FFmpeg
way of doing the same work, measured in the same run). The figure is the CPU
time per iteration; every counter that both report ("fps", "keys" ...) is a
figure of its own. The ratio is figure / baseline.

    benchreport.py [--json OUT] RESULT.json...
"""
import argparse
import json
import sys

TIME_SCALE = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def split_name(name):
    """'Foo/64' -> ('Foo', '/64')."""
    slash = name.find("/")
    return (name, "") if slash < 0 else (name[:slash], name[slash:])


def runs_of(path):
    with open(path, encoding="utf-8") as handle:
        document = json.load(handle)
    for run in document.get("benchmarks", []):
        # Repetition aggregates and errors are not figures of one run.
        if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
            continue
        yield run


def figures(run):
    """Name suffix -> (value, unit) of everything a run reports."""
    unit = run.get("time_unit", "ns")
    result = {"": (run["cpu_time"] * TIME_SCALE.get(unit, 1.0), "ns")}
    skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
            "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
            "aggregate_name", "error_occurred", "error_message", "label"}
    for key, value in run.items():
        if key not in skip and isinstance(value, (int, float)) and not isinstance(value, bool):
            result[" " + key] = (float(value), "")
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--json", help="write the table as JSON to this file")
    parser.add_argument("results", nargs="+")
    arguments = parser.parse_args()

    runs = {}
    order = []
    for path in arguments.results:
        for run in runs_of(path):
            name = run["name"]
            if name not in runs:
                order.append(name)
            runs[name] = run

    rows = []
    for name in order:
        base, args = split_name(name)
        if base.endswith("_baseline"):
            continue
        baseline_run = runs.get(base + "_baseline" + args)
        measured = figures(runs[name])
        reference = figures(baseline_run) if baseline_run else {}
        for suffix, (value, unit) in measured.items():
            if suffix and suffix not in reference:
                continue  # a counter without a baseline counterpart
            baseline = reference.get(suffix, (None, unit))[0]
            ratio = value / baseline if baseline else None
            rows.append({"benchmark": name + suffix, "figure": value, "baseline": baseline,
                         "ratio": ratio, "unit": unit})

    def shown(value, unit):
        if value is None:
            return "-"
        if unit == "ns":
            for scale, label in ((1e9, "s"), (1e6, "ms"), (1e3, "us")):
                if value >= scale:
                    return "%.3g %s" % (value / scale, label)
            return "%.3g ns" % value
        return "%.4g" % value

    width = max([len("benchmark")] + [len(row["benchmark"]) for row in rows])
    print("%-*s  %12s  %12s  %7s" % (width, "benchmark", "figure", "baseline", "ratio"))
    for row in rows:
        ratio = "-" if row["ratio"] is None else "%.2f" % row["ratio"]
        print("%-*s  %12s  %12s  %7s" % (width, row["benchmark"], shown(row["figure"], row["unit"]),
                                          shown(row["baseline"], row["unit"]), ratio))
    missing = [row["benchmark"] for row in rows if row["baseline"] is None]
    if missing:
        print("without a baseline: " + ", ".join(missing), file=sys.stderr)
    if arguments.json:
        with open(arguments.json, "w", encoding="utf-8") as handle:
            json.dump(rows, handle, indent=2)
            handle.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
