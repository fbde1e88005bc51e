#!/usr/bin/env python3
"""Whether a program's binary holds symbols whose demangled names contain a word.

  check_symbols.py --absent|--present WORD PROGRAM

Reads the symbol table with nm -C. --absent fails listing the symbols found; --present
fails when there is none (so that the check is known to see them where they are).
"""
import subprocess
import sys


def main():
    mode, word, program = sys.argv[1:4]
    listing = subprocess.run(["nm", "-C", program], stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    found = [line for line in listing.stdout.decode("utf-8", "replace").splitlines() if word in line]
    if mode == "--absent" and found:
        print(f"{program} holds {len(found)} symbols with {word!r}, such as:")
        print("\n".join(found[:10]))
        return 1
    if mode == "--present" and not found:
        print(f"{program} holds no symbol with {word!r}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
