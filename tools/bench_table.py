#!/usr/bin/env python3
"""Turns the JSON of the benchmark binaries (and the text of the process scripts) in a results
folder into one Markdown table, headed by the date and the machine."""

import datetime
import json
import os
import platform
import sys


def machine():
    cpu = platform.processor() or "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{cpu}, {os.cpu_count()} cores, {platform.system()} {platform.release()}"


def number(value):
    if abs(value) >= 100:
        return f"{value:,.0f}"
    if abs(value) >= 1:
        return f"{value:.2f}"
    return f"{value:.3g}"


def main(folder):
    rows = []
    texts = []
    context = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.endswith(".json"):
            with open(path) as f:
                data = json.load(f)
            context = data.get("context", context)
            for b in data.get("benchmarks", []):
                if b.get("run_type") == "aggregate":
                    continue
                if b.get("error_occurred"):
                    rows.append((name[:-5], b["name"], "error: " + b.get("error_message", ""), "", ""))
                    continue
                unit = b.get("time_unit", "ns")
                skip = {"name", "family_index", "per_family_instance_index", "run_name",
                        "run_type", "repetitions", "repetition_index", "threads", "iterations",
                        "real_time", "cpu_time", "time_unit"}
                counters = ", ".join(
                    f"{k} {number(v)}" for k, v in b.items()
                    if k not in skip and isinstance(v, (int, float)))
                rows.append((name[:-5], b["name"], f"{number(b['real_time'])} {unit}",
                             f"{number(b['cpu_time'])} {unit}", counters))
        elif name.endswith(".txt"):
            with open(path) as f:
                texts += [f"- {name[:-4]}: {line.strip()}" for line in f if line.strip()]

    load = ""
    if context.get("load_avg"):
        load = ", load average " + " ".join(f"{x:.1f}" for x in context["load_avg"])
    print(f"Last run: {datetime.date.today().isoformat()}, {machine()}{load}.")
    print()
    print("| Binary | Benchmark | Wall time | CPU time | Counters |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    if texts:
        print()
        print("\n".join(texts))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/release/bench-results")
