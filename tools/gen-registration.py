#!/usr/bin/env python3
"""Writes registration/<plugin>.reg from the plug-in's .mof and its provider row.

Usage: tools/gen-registration.py [--check] --provider NAME --location LIBRARY [--namespace NS]
                                [--class-namespace CLASS NS ...] [--leave-out CLASS ...] MOF OUT.reg

One stanza per class the .mof declares, in its order: [Class], then provider, location (the
library without "lib" and ".so"), type and namespace. The type is "indication" for an indication
class, else "instance", with "association" for an association and "method" for a class that
declares a method of its own.
--leave-out: a class the .mof declares (a superclass of the plug-in's own classes, say) that the
plug-in does not serve; it gets no stanza. Naming a class the .mof does not declare is an error.
--class-namespace: CLASS is served in NS instead of --namespace (a plug-in that also serves the
hypervisor's namespace, say). A class the .mof does not declare, or one named twice, is an error.
--check: writes nothing; compares OUT.reg with what would be written and exits 1 with a diff when
they differ.
"""
import argparse
import difflib
import importlib.util
import os
import sys


def mof_parser():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'gen-cim-classes.py')
    spec = importlib.util.spec_from_file_location('gen_cim_classes', path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.parse


def class_namespaces(classes, pairs):
    """The namespace of each class of the (CLASS, NS) pairs, by lower-case name."""
    unknown = [c for c, _ns in pairs if c.lower() not in classes]
    if unknown:
        raise ValueError('--class-namespace names classes the .mof does not declare: ' + ' '.join(unknown))
    chosen = {}
    for c, ns in pairs:
        if c.lower() in chosen:
            raise ValueError('--class-namespace names %s twice' % c)
        chosen[c.lower()] = ns
    return chosen


def registration(mof_text, provider, location, namespace, leave_out=(), class_namespace=()):
    classes = mof_parser()(mof_text)
    unknown = [c for c in leave_out if c.lower() not in classes]
    if unknown:
        raise ValueError('--leave-out names classes the .mof does not declare: ' + ' '.join(unknown))
    left_out = {c.lower() for c in leave_out}
    namespaces = class_namespaces(classes, class_namespace)
    stanzas = []
    for key, (name, _sup, quals, _props, methods) in classes.items():
        if key in left_out:
            continue
        if 'indication' in quals:
            kinds = ['indication']
        else:
            kinds = ['instance'] + (['association'] if 'association' in quals else []) + (['method'] if methods else [])
        stanzas.append('[%s]\nprovider: %s\nlocation: %s\ntype: %s\nnamespace: %s\n'
                       % (name, provider, location, ' '.join(kinds), namespaces.get(key, namespace)))
    return '\n'.join(stanzas)


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument('--check', action='store_true')
    args.add_argument('--provider', required=True)
    args.add_argument('--location', required=True)
    args.add_argument('--namespace', default='root/vtq')
    args.add_argument('--leave-out', action='append', default=[], metavar='CLASS')
    args.add_argument('--class-namespace', action='append', default=[], nargs=2, metavar=('CLASS', 'NS'))
    args.add_argument('mof')
    args.add_argument('out')
    a = args.parse_args()
    with open(a.mof, encoding='utf-8') as fh:
        try:
            text = registration(fh.read(), a.provider, a.location, a.namespace, a.leave_out, a.class_namespace)
        except ValueError as e:
            sys.exit('%s: %s' % (a.mof, e))
    if a.check:
        try:
            with open(a.out, encoding='utf-8') as fh:
                current = fh.read()
        except OSError as e:
            sys.exit('%s: %s' % (a.out, e))
        if current != text:
            sys.stdout.writelines(difflib.unified_diff(current.splitlines(True), text.splitlines(True),
                                                       a.out, 'generated from ' + a.mof))
            sys.exit('%s is not what %s gives; run tools/gen-registration.py' % (a.out, a.mof))
        return
    with open(a.out, 'w', encoding='utf-8') as fh:
        fh.write(text)


if __name__ == '__main__':
    main()
