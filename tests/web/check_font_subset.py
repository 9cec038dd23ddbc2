#!/usr/bin/python3
"""Checks the page's faces against the faces they were cut from: every character of the program's
texts and of the keyboards' common set is kept, and each kept character has the same outline,
advance, side bearing, hinting and kerning as in the full face, so that nothing laid out moves.

    check_font_subset.py [--table] <full face> <page's face> <source file>...

With --table the face is the evaluation table's, which shows only its titles and counts: the
keyboards' set is not asked of it, only printable ASCII and the characters of its sources.
"""

import sys

from fontTools.ttLib import TTFont


def kerning(font):
    """Pair adjustments of the kern table and of GPOS pair positioning, by glyph names."""
    pairs = {}
    if 'kern' in font:
        for table in font['kern'].kernTables:
            pairs.update(table.kernTable)
    if 'GPOS' in font:
        for lookup in font['GPOS'].table.LookupList.Lookup:
            for sub in lookup.SubTable:
                sub = sub.ExtSubTable if lookup.LookupType == 9 else sub
                if getattr(sub, 'LookupType', lookup.LookupType) != 2:
                    continue
                if sub.Format == 1:
                    for first, pair_set in zip(sub.Coverage.glyphs, sub.PairSet):
                        for record in pair_set.PairValueRecord:
                            value = getattr(record.Value1, 'XAdvance', 0)
                            pairs[(first, record.SecondGlyph)] = value
                elif sub.Format == 2:
                    classes1 = sub.ClassDef1.classDefs
                    classes2 = sub.ClassDef2.classDefs
                    for first in sub.Coverage.glyphs:
                        row = sub.Class1Record[classes1.get(first, 0)]
                        for second, class2 in classes2.items():
                            value = getattr(row.Class2Record[class2].Value1, 'XAdvance', 0)
                            if value:
                                pairs[(first, second)] = value
    return pairs


def main():
    arguments = sys.argv[1:]
    table = arguments[:1] == ['--table']
    full_path, page_path, *sources = arguments[1:] if table else arguments
    full, page = TTFont(full_path), TTFont(page_path)
    full_map, page_map = full.getBestCmap(), page.getBestCmap()
    wanted = {c for c in range(0x20, 0x7F)} | (set() if table else set(range(0xA0, 0x100)))
    for source in sources:
        with open(source, encoding='utf-8') as text:
            wanted |= {ord(c) for c in text.read() if ord(c) >= 0x20}
    wanted &= set(full_map)
    problems = [f'U+{c:04X} {chr(c)!r} is missing' for c in sorted(wanted - set(page_map))]

    for c, name in sorted(page_map.items()):
        if full_map.get(c) != name:
            problems.append(f'U+{c:04X} maps to {name}, not {full_map.get(c)}')
            continue
        if full['hmtx'][name] != page['hmtx'][name]:
            problems.append(f'U+{c:04X}: advance and bearing {page["hmtx"][name]} != {full["hmtx"][name]}')
        a, b = full['glyf'][name], page['glyf'][name]
        a.expand(full['glyf'])
        b.expand(page['glyf'])
        if a.isComposite() != b.isComposite() or (
                not a.isComposite() and a.numberOfContours > 0
                and (list(a.coordinates) != list(b.coordinates) or a.endPtsOfContours != b.endPtsOfContours
                     or bytes(a.program.getBytecode()) != bytes(b.program.getBytecode()))):
            problems.append(f'U+{c:04X}: the outline or its hinting differs')
    for table in ('head', 'hhea', 'OS/2'):
        for field in ('unitsPerEm', 'ascent', 'descent', 'lineGap', 'sTypoAscender', 'sTypoDescender',
                      'sTypoLineGap', 'usWinAscent', 'usWinDescent', 'xAvgCharWidth', 'sxHeight', 'sCapHeight'):
            if hasattr(full[table], field) and getattr(full[table], field) != getattr(page[table], field):
                problems.append(f'{table}.{field} differs')
    for table in ('fpgm', 'prep', 'cvt ', 'gasp'):
        if (table in full) != (table in page) or (table in full and full[table].compile(full) != page[table].compile(page)):
            problems.append(f'the {table.strip()} table differs')
    kept = set(page_map.values())
    full_pairs = {p: v for p, v in kerning(full).items() if p[0] in kept and p[1] in kept}
    page_pairs = kerning(page)
    lost = {p for p, v in full_pairs.items() if page_pairs.get(p, 0) != v}
    if lost:
        problems.append(f'{len(lost)} kerning pairs differ, e.g. {sorted(lost)[:3]}')

    for problem in problems[:20]:
        print(f'{page_path}: {problem}')
    if problems:
        sys.exit(1)
    print(f'{page_path}: {len(page_map)} characters, {len(wanted)} of them needed, each as in the full face '
          f'({len(full_pairs)} kerning pairs)')


if __name__ == '__main__':
    main()
