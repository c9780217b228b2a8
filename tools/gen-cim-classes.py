#!/usr/bin/env python3
"""Writes registration/cim-classes.mof: the DMTF CIM classes the providers derive from.

Usage: tools/gen-cim-classes.py SCHEMA_DIR OUT.mof [CLASS ...]
With no class named, the classes listed in tools/cim-classes.txt are written.

Each named class is written with all of its superclasses: class name, superclass, the
Association/Indication/Abstract qualifiers, and every property with its type, array marker and
Key qualifier. Descriptions, methods and other qualifiers are left out, so the output stays small
and the build needs no copy of the schema.
"""
import os
import re
import sys

TOKEN = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|[A-Za-z_][A-Za-z0-9_]*|\d+|\S')


def strip_comments(text):
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            out.append(text[i:j + 1]); i = j + 1
        elif text.startswith('//', i):
            j = text.find('\n', i); i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2); i = n if j < 0 else j + 2
        else:
            out.append(c); i += 1
    return ''.join(out)


def qualifier_names(tokens):
    """Names of the qualifiers in a [ ... ] list (tokens without the brackets)."""
    names, depth, expect = [], 0, True
    for t in tokens:
        if t == '(' or t == '{':
            depth += 1
        elif t == ')' or t == '}':
            depth -= 1
        elif depth == 0 and t == ',':
            expect = True
        elif depth == 0 and expect and re.match(r'[A-Za-z_]', t):
            names.append(t.lower()); expect = False
    return names


def parse(text):
    """Classes by lower-case name, in the text's order: (name, superclass, qualifiers, properties,
    method names)."""
    toks = TOKEN.findall(strip_comments(text))
    classes, i, n = {}, 0, len(toks)
    pending = []
    while i < n:
        t = toks[i]
        if t == '[':
            j, depth = i + 1, 1
            while j < n and depth:
                depth += toks[j] == '['
                depth -= toks[j] == ']'
                j += 1
            pending = qualifier_names(toks[i + 1:j - 1]); i = j
            continue
        if t.lower() == 'class' and i + 1 < n:
            name = toks[i + 1]; i += 2
            sup = None
            if toks[i] == ':':
                sup = toks[i + 1]; i += 2
            if toks[i] != '{':
                pending = []; continue
            i += 1
            props, methods, member_q, member = [], [], [], []
            depth = 0
            while i < n:
                t = toks[i]
                if depth == 0 and t == '}':
                    i += 1
                    break
                if depth == 0 and t == '[' and not member:
                    j, d = i + 1, 1
                    while j < n and d:
                        d += toks[j] == '['
                        d -= toks[j] == ']'
                        j += 1
                    member_q = qualifier_names(toks[i + 1:j - 1]); i = j
                    continue
                if t in '({':
                    depth += 1
                elif t in ')}':
                    depth -= 1
                if depth == 0 and t == ';':
                    if '(' in member:  # methods: their names only
                        methods.append(member[member.index('(') - 1])
                    else:
                        p = property_of(member, member_q)
                        if p:
                            props.append(p)
                    member, member_q = [], []
                else:
                    member.append(t)
                i += 1
            quals = [q for q in pending if q in ('association', 'indication', 'abstract')]
            classes[name.lower()] = (name, sup, quals, props, methods)
            pending = []
            continue
        if t == ';':
            pending = []
        i += 1
    return classes


def property_of(member, quals):
    if '=' in member:
        member = member[:member.index('=')]
    if len(member) >= 3 and member[1].upper() == 'REF':
        return ('%s REF' % member[0], member[2], False, 'key' in quals)
    if len(member) < 2:
        return None
    array = '[' in member
    return (member[0], member[1], array, 'key' in quals)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    schema, out, wanted = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not wanted:
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'cim-classes.txt')) as fh:
            wanted = fh.read().split()
    classes = {}
    for dirpath, _, files in os.walk(schema):
        for f in sorted(files):
            if f.endswith('.mof'):
                with open(os.path.join(dirpath, f), encoding='utf-8', errors='replace') as fh:
                    classes.update(parse(fh.read()))
    order, seen = [], set()

    def visit(name):
        key = name.lower()
        if key in seen:
            return
        if key not in classes:
            sys.exit('unknown class ' + name)
        seen.add(key)
        sup = classes[key][1]
        if sup:
            visit(sup)
        order.append(key)

    for w in wanted:
        visit(w)
    with open(out, 'w') as fh:
        fh.write('// DMTF CIM classes (schema 2.41) that the providers\' classes derive from.\n')
        fh.write('// Generated by tools/gen-cim-classes.py; properties, types and keys only.\n')
        fh.write('// Classes: %s\n\n' % ' '.join(sorted(wanted)))
        keys_of = {}
        for key in order:
            name, sup, quals, props, _ = classes[key]
            inherited = set(keys_of.get(sup.lower(), ())) if sup else set()
            keys_of[key] = inherited | {p[1].lower() for p in props if p[3]}
            # An override keeps the Key qualifier of the property it overrides.
            props = [(t, n, a, k or n.lower() in inherited) for (t, n, a, k) in props]
            if quals:
                fh.write('[%s]\n' % ', '.join(q.capitalize() for q in quals))
            fh.write('class %s%s {\n' % (name, ' : ' + sup if sup else ''))
            for ptype, pname, array, is_key in props:
                fh.write('  %s%s %s%s;\n' % ('[Key] ' if is_key else '', ptype, pname, '[]' if array else ''))
            fh.write('};\n\n')


if __name__ == '__main__':
    main()
