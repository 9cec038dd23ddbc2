#!/usr/bin/env python3
"""The page folder's licences (CTest, tests/web/CMakeLists.txt): its licenses.txt holds every
text given, whole and as shipped (a folder stands for each file in it), its compressed copies are
the same text, the page links it and the service worker keeps it with every other file the page
loads or offers.

    check_page_licences.py <page folder> <licence text or folder>...
"""

import gzip
import pathlib
import re
import subprocess
import sys


def texts(path):
    path = pathlib.Path(path)
    if path.is_dir():
        return sorted(p for p in path.rglob('*') if p.is_file() and not p.name.startswith('.'))
    return [path] if path.is_file() else []


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page = pathlib.Path(sys.argv[1])
    failures = []

    def check(condition, what):
        print(f'{"PASS" if condition else "FAIL"}: {what}')
        if not condition:
            failures.append(what)

    held = page / 'licenses.txt'
    if not held.is_file():
        check(False, f'{held} exists')
        sys.exit(1)
    carried = held.read_bytes()
    for given in sys.argv[2:]:
        wanted = texts(given)
        check(wanted, f'{given} holds licence texts')
        for path in wanted:
            check(path.read_bytes().strip() in carried, f'licenses.txt holds {path} whole')

    check(gzip.decompress((page / 'licenses.txt.gz').read_bytes()) == carried,
          'licenses.txt.gz is the same text')
    unpacked = subprocess.run(['brotli', '-d', '-c', str(page / 'licenses.txt.br')],
                              capture_output=True, check=False).stdout
    check(unpacked == carried, 'licenses.txt.br is the same text')

    html = (page / 'kestrin1.html').read_text(encoding='utf-8')
    check(re.search(r'<a href="licenses\.txt"[^>]*>[^<]+</a>', html) is not None,
          'the page links licenses.txt')

    worker = (page / 'service-worker.js').read_text(encoding='utf-8')
    found = re.search(r'const files = \[([^\]]*)\];', worker)
    listed = set(re.findall(r"'([^']+)'", found.group(1))) if found else set()
    own = {p.name for p in page.iterdir()
           if p.is_file() and p.suffix not in ('.gz', '.br') and p.name != 'service-worker.js'}
    check({'licenses.txt', 'LiberationSans-OFL.txt'} <= listed,
          f'the service worker keeps the licences ({", ".join(sorted(listed))})')
    check(listed == own, f'the service worker keeps every file of the folder (missing: '
          f'{", ".join(sorted(own - listed)) or "none"}; not there: {", ".join(sorted(listed - own)) or "none"})')

    if failures:
        print(f'{len(failures)} failure(s)')
        sys.exit(1)
    print('the page carries its licences')


if __name__ == '__main__':
    main()
