#!/usr/bin/env python3
"""Writes a Brackenfolio account as a ledger journal.

    to_ledger.py BASE OUT [--day-first]

BASE is the account's path without extension (its .DEF, .DTA, .SOR and .BGT are read). The
journal gets an opening-balance transaction, then one transaction per record in date order (the
.SOR order): one posting per split to the split's budget code (Expenses:NAME or Income:NAME by
the code's type in .BGT), balanced against Assets:Checking with the record's amount. A record
whose splits do not add up to its amount books the rest to Expenses:Unassigned or
Income:Unassigned, so the journal always balances. Two-digit years below 50 are read as 20xx,
the others as 19xx.
"""

import argparse
import struct
import sys
from decimal import Decimal, InvalidOperation

SHORT = {"length": 145, "amount": (49, 8), "memo": (57, 32), "splits": [(89 + 18 * k, 10, 8) for k in range(3)], "cleared": 143}
LONG = {"length": 313, "amount": (49, 10), "memo": (59, 32), "splits": [(211 + 20 * k, 10, 10) for k in range(5)], "cleared": 311}


class AccountError(Exception):
    pass


def text(record, offset, width):
    return record[offset:offset + width].decode("cp437")


def number(field):
    """The leading number of a field, as the account's readers take it (no digits: 0)."""
    digits = ""
    for ch in field.strip():
        if ch.isdigit() or (ch == "." and "." not in digits) or (ch == "-" and not digits):
            digits += ch
        else:
            break
    try:
        return Decimal(digits) if digits.strip("-.") else Decimal(0)
    except InvalidOperation:
        return Decimal(0)


def read_layout(base):
    try:
        with open(base + ".DEF", "rb") as f:
            lines = f.read().decode("cp437").split("\r\n")
    except OSError as e:
        raise AccountError(f"cannot read {base}.DEF: {e.strerror}")
    items = lines[2].split(",") if len(lines) > 2 else []
    opening = number(items[0]) if items else Decimal(0)
    flag = items[2].strip() if len(items) > 2 else "0"
    return (SHORT if flag in ("", "0") else LONG), opening


def read_codes(base):
    """Budget code name -> ledger account."""
    codes = {}
    try:
        with open(base + ".BGT", "rb") as f:
            for line in f.read().decode("cp437").split("\r\n"):
                name, _, kind = line.rpartition(",")
                if name:
                    group = "Income" if kind.strip() == "2" else "Expenses"
                    codes[name.strip()] = f"{group}:{name.strip()}"
    except OSError as e:
        raise AccountError(f"cannot read {base}.BGT: {e.strerror}")
    return codes


def ledger_date(date, day_first):
    first, second, year = date[0:2], date[3:5], date[6:8]
    month, day = (second, first) if day_first else (first, second)
    if not (month + day + year).isdigit():
        raise AccountError(f"bad date {date!r}")
    century = "20" if int(year) < 50 else "19"
    return f"{century}{year}/{month}/{day}"


def account_name(code):
    # Ledger ends an account name at two blanks or a tab; code names are single-spaced words.
    return " ".join(code.split())


def write_journal(base, out, day_first):
    layout, opening = read_layout(base)
    codes = read_codes(base)
    size = layout["length"]
    try:
        with open(base + ".DTA", "rb") as f:
            data = f.read()
        with open(base + ".SOR", "rb") as f:
            index = f.read()
    except OSError as e:
        raise AccountError(f"cannot read the account {base}: {e.strerror}")
    count = len(data) // size
    for r in range(max(1, count - 2), count + 1):
        if data[(r - 1) * size:(r - 1) * size + 1] == b"\\":
            count = r - 1
            break
    if len(index) < 2 * count:
        raise AccountError(f"{base}.SOR holds fewer entries than the account's {count} records")
    order = struct.unpack(f"<{count}h", index[:2 * count])

    lines = []
    first_date = None
    for r in order:
        if not 1 <= r <= count:
            raise AccountError(f"{base}.SOR names record {r} of {count}")
        rec = data[(r - 1) * size:r * size]
        kind = text(rec, 0, 1)
        number_text = text(rec, 1, 8).strip()
        date = ledger_date(text(rec, 9, 8), day_first)
        first_date = first_date or date
        payee = " ".join(text(rec, 17, 32).split()) or "-"
        amount = number(text(rec, *layout["amount"]))
        memo = text(rec, *layout["memo"]).strip()
        cleared = text(rec, layout["cleared"], 1) == "Y"
        sign = 1 if kind <= "C" else -1  # money out goes to expenses, money in comes from income
        head = f"{date} {'* ' if cleared else ''}{'(' + number_text + ') ' if number_text else ''}{payee}"
        lines.append(head)
        if memo:
            lines.append(f"    ; {memo}")
        booked = Decimal(0)
        for offset, code_width, amount_width in layout["splits"]:
            code = text(rec, offset, code_width)
            if not code.strip():
                continue
            share = number(text(rec, offset + code_width, amount_width))
            booked += share
            target = codes.get(code.strip(), ("Expenses:" if sign > 0 else "Income:") + code.strip())
            lines.append(f"    {account_name(target)}  ${sign * share}")
        if booked != amount:
            rest = "Expenses:Unassigned" if sign > 0 else "Income:Unassigned"
            lines.append(f"    {rest}  ${sign * (amount - booked)}")
        lines.append(f"    Assets:Checking  ${-sign * amount}")
        lines.append("")
    opening_entry = [f"{first_date or '1990/01/01'} * Opening balance",
                     f"    Assets:Checking  ${opening}", "    Equity:Opening Balances", ""]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(opening_entry + lines))


def main():
    parser = argparse.ArgumentParser(description="Write a Brackenfolio account as a ledger journal.")
    parser.add_argument("base", help="account path without extension")
    parser.add_argument("out", help="journal file to write")
    parser.add_argument("--day-first", action="store_true", help="dates are DD-MM-YY")
    args = parser.parse_args()
    try:
        write_journal(args.base, args.out, args.day_first)
    except AccountError as e:
        print(f"to_ledger: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
