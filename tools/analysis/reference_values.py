#!/usr/bin/python3
"""Reference values for the analysis of tiplux-lot, computed independently
with NumPy and SciPy (Debian python3-scipy) from a draw history CSV:

    /usr/bin/python3 tools/analysis/reference_values.py ../shared/data/samstag-1955-1999.csv

It prints the frequency, pair and sum tests as the tool defines them; the
analysis test holds the figures it printed for the 1955-1999 history.
The sum distribution is counted by going through all C(49, 6) draws
(not by the tool's recurrence), so it takes a minute.
"""
import csv
import itertools
import sys
from collections import Counter

import numpy as np
from scipy import stats


def pooled(observed, expected, minimum=5.0):
    """Adjacent cells pooled left to right until each group expects at
    least `minimum`; a rest that expects less joins the last group."""
    groups, obs, exp, started = [], 0.0, 0.0, False
    for o, e in zip(observed, expected):
        obs += o
        exp += e
        started = True
        if exp >= minimum:
            groups.append([obs, exp])
            obs, exp, started = 0.0, 0.0, False
    if started:
        if groups:
            groups[-1][0] += obs
            groups[-1][1] += exp
        else:
            groups.append([obs, exp])
    return np.array([g[0] for g in groups]), np.array([g[1] for g in groups])


def main(path):
    draws = []
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            nums = [row["n%d" % k] for k in range(1, 7)]
            if all(nums):
                draws.append(sorted(int(n) for n in nums))
    N, D = 49, len(draws)
    print("draws", D)

    # Frequencies: Pearson's statistic (scipy.stats.chisquare), then scaled by
    # (N - 1) / (N - 6) because a draw's six numbers are drawn without
    # replacement.
    counts = np.zeros(N)
    for d in draws:
        for n in d:
            counts[n - 1] += 1
    plain = stats.chisquare(counts)
    scaled = plain.statistic * (N - 1) / (N - 6)
    print("frequency pearson %.10g p %.10g" % (plain.statistic, plain.pvalue))
    print("frequency statistic %.10g df %d p %.10g" % (scaled, N - 1, stats.chi2.sf(scaled, N - 1)))

    # Pairs beyond the number frequencies: least-squares residual of the
    # pair counts after fitting c + a_i + a_j, over D (q - 2 P3 + P4).
    pairs = list(itertools.combinations(range(N), 2))
    P = Counter()
    for d in draws:
        for i, j in itertools.combinations(d, 2):
            P[(i - 1, j - 1)] += 1
    y = np.array([P[p] for p in pairs], dtype=float)
    X = np.zeros((len(pairs), N + 1))
    X[:, 0] = 1
    for r, (i, j) in enumerate(pairs):
        X[r, 1 + i] = 1
        X[r, 1 + j] = 1
    beta, *_ = np.linalg.lstsq(X, y, rcond=None)
    residual = y - X @ beta
    q = 15 / (N * (N - 1) / 2)
    p3 = 120 / (N * (N - 1) * (N - 2))
    p4 = 360 / (N * (N - 1) * (N - 2) * (N - 3))
    s = float(residual @ residual) / (D * (q - 2 * p3 + p4))
    df = N * (N - 3) // 2
    print("pairs statistic %.10g df %d p %.10g" % (s, df, stats.chi2.sf(s, df)))

    # Sum of the six numbers against its exact distribution, counted over
    # every combination.
    ways = Counter(sum(c) for c in itertools.combinations(range(1, N + 1), 6))
    total = sum(ways.values())
    print("sum counts", {v: ways[v] for v in (21, 22, 60, 100, 149, 150, 151, 200, 279)})
    top = 6 * N
    expected = [D * ways.get(v, 0) / total for v in range(top + 1)]
    observed = [0] * (top + 1)
    for d in draws:
        observed[sum(d)] += 1
    o, e = pooled(observed, expected)
    res = stats.chisquare(o, e)
    print("sum statistic %.10g df %d p %.10g" % (res.statistic, len(o) - 1, res.pvalue))


if __name__ == "__main__":
    main(sys.argv[1])
