#!/usr/bin/env python3
"""List the callback members of src/engine and src/ui that nothing in the program sets.

Engine and window classes reach the rest of the program through `std::function` members
("hooks": `changed`, `openEditor`, `services.loadShow`, ...). An unset hook does nothing when
it is called, so a window that a later change built can stay unreached without any error.
This script finds every such member declared in a header under src/engine or src/ui and
reports those that no source file under src/ ever assigns.

What counts as an assignment of member `m` of class C declared in header H:
  * `x.m = ...`, `x->m = ...` or a designated initialiser `.m = ...` in a file whose own
    includes reach H (directly or through other project headers);
  * positional aggregate initialisation, `C{a, b, ...}`, `C name{...}` or `C name = {...}`,
    in such a file: the items set the members of C in declaration order (`{}` and
    `nullptr` set nothing);
  * `m = ...` or a constructor's `m(...)` / `m{...}` in H itself or the .cpp beside it;
  * a default value in the declaration (`std::function<...> m = ...;`).

Everything is read as text, so the report is a list to read, not a proof:
  * a member that shares its name with another hook visible in the same file counts as
    set when either is;
  * a braced list passed straight to a parameter (`Widget(model, {a, b})`) is not seen;
  * an assignment that runs only under a condition (`if (windows.contains(...))`) counts
    as made, whether or not the condition holds in a running program.
Members declared through a local alias of std::function (`using Done =
std::function<void()>; Done done;`) are included.

Usage:
  scripts/unset_hooks.py                 # unset hooks, one per line: header:line Class::member
  scripts/unset_hooks.py --all           # every hook with the files that set it
  scripts/unset_hooks.py --only src/app  # count only assignments made under these folders
                                         # (the declaring class's own files always count)
"""

from __future__ import annotations

import argparse
import os
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


@dataclass(eq=False)
class Hook:
    header: Path
    line: int
    owner: str  # enclosing class or struct, nested names joined with ::
    name: str
    has_default: bool
    set_in: set[Path] = field(default_factory=set)

    @property
    def title(self) -> str:
        return f"{self.owner}::{self.name}" if self.owner else self.name


def strip_code(text: str) -> str:
    """Blanks out comments, string and character literals, keeping every newline."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2 : j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * max(j - i - 2, 0) + (c if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


CLASS_HEAD = re.compile(r"\b(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)(?:\s+final)?\s*(?::[^;{}]*)?$")
ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*std::function\s*<")
SKIPPED_STATEMENT = re.compile(r"^\s*(using|typedef|friend|static|template|enum|class|struct|union|namespace|"
                               r"Q_OBJECT|Q_GADGET|Q_PROPERTY|Q_ENUM|public|private|protected|#)\b")


def without_angles(text: str) -> str:
    """Drops template argument lists, so `std::function<void(int)>` reads as `std::function`."""
    while True:
        shorter = re.sub(r"<[^<>;{}]*>", "", text)
        if shorter == text:
            return text
        text = shorter


def split_top(text: str, sep: str = ",") -> list[str]:
    """Splits at separators outside (), [], {} and <>."""
    items, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth = max(depth - 1, 0)
        elif c == sep and depth == 0:
            items.append(text[start:i])
            start = i + 1
    items.append(text[start:])
    return items


@dataclass
class ClassInfo:
    name: str
    members: list[str] = field(default_factory=list)  # data members in declaration order


def parse_header(header: Path) -> tuple[list[Hook], dict[str, ClassInfo]]:
    """The hooks a header declares, and the data members of each of its classes in order."""
    code = strip_code(header.read_text(encoding="utf-8", errors="replace"))
    types = ["std::function"] + [m.group(1) for m in ALIAS.finditer(code)]
    hook_type = re.compile(r"^\s*(?:mutable\s+)?(?:" + "|".join(re.escape(t) for t in types) + r")\b")
    hooks: list[Hook] = []
    classes: dict[str, ClassInfo] = {}
    # Each open brace: ("class", ClassInfo), ("body", None) for a function body or anything
    # that holds no members, ("init", None) for a brace inside a member's declaration.
    stack: list[tuple[str, ClassInfo | None]] = []
    statement_start = 0
    paren = 0

    def in_class() -> ClassInfo | None:
        return stack[-1][1] if stack and stack[-1][0] == "class" else None

    def owner_name() -> str:
        return "::".join(c.name for kind, c in stack if kind == "class" and c)

    def end_statement(end: int) -> None:
        info = in_class()
        text = code[statement_start:end]
        text = re.sub(r"^\s*(public|private|protected|signals|Q_SIGNALS)\s*:", "", text.strip())
        if not info or not text.strip() or SKIPPED_STATEMENT.match(text):
            return
        flat = without_angles(text)
        cut = min((i for i in (flat.find("="), flat.find("{")) if i >= 0), default=len(flat))
        if "(" in flat[:cut] or "operator" in flat:
            return  # a member function
        is_hook = hook_type.match(text) is not None
        declarators = split_top(text)
        first = True
        for d in declarators:
            m = re.match(r"^(.*?)(\w+)\s*(\[[^\]]*\]\s*)?(:\s*\d+\s*)?(=(.*)|\{(.*)\})?\s*$", d, re.S)
            if not m:
                continue
            name = m.group(2)
            if first and not m.group(1).strip():
                continue  # a lone word (a macro)
            first = False
            info.members.append(name)
            if is_hook:
                init = (m.group(6) if m.group(5) and m.group(5).startswith("=") else m.group(7)) or ""
                has_default = bool(init.strip()) and not re.fullmatch(r"\s*(\{\s*\}|nullptr|\{\s*nullptr\s*\})\s*", init)
                start = statement_start + code[statement_start:end].find(d.strip()) if d.strip() else statement_start
                line = code.count("\n", 0, code.find(name, max(start, 0))) + 1
                hooks.append(Hook(header, line, owner_name(), name, has_default))

    i = 0
    while i < len(code):
        ch = code[i]
        if ch == "(":
            paren += 1
        elif ch == ")":
            paren = max(paren - 1, 0)
        elif ch == "{":
            head = code[statement_start:i]
            info = in_class()
            class_head = CLASS_HEAD.search(head.strip()) if paren == 0 else None
            if class_head and not re.search(r"\benum\b", head) and (not stack or stack[-1][0] in ("class", "ns")):
                c = ClassInfo(class_head.group(2))
                stack.append(("class", c))
                classes[owner_name()] = c
                statement_start = i + 1
            elif re.search(r"\bnamespace\b[^;{}]*$", head) or (not stack and not head.strip().startswith("enum")):
                stack.append(("ns", None))
                statement_start = i + 1
            elif info is not None and paren == 0:
                flat = without_angles(head)
                cut = flat.find("=")
                function = "(" in (flat if cut < 0 else flat[:cut]) or re.search(r"\benum\b", head)
                preceding = head.rstrip()
                init_brace = not function or re.search(r"\w$", preceding) and not re.search(
                    r"\b(const|override|noexcept|final|mutable|try)$", preceding)
                if function and not init_brace:
                    stack.append(("body", None))
                else:
                    stack.append(("init", None))
            else:
                stack.append(("init" if stack and stack[-1][0] == "init" else "body", None))
        elif ch == "}":
            kind = stack.pop()[0] if stack else "ns"
            if kind == "body" and in_class() is not None:
                statement_start = i + 1  # a function body ends its statement
            elif kind in ("class", "ns"):
                statement_start = i + 1
        elif ch == ";" and paren == 0 and (not stack or stack[-1][0] in ("class", "ns")):
            end_statement(i)
            statement_start = i + 1
        elif ch == ":" and in_class() is not None and code[i + 1 : i + 2] != ":" and code[i - 1] != ":":
            if re.search(r"(?<!\w)(public|private|protected|signals|Q_SIGNALS)\s*$", code[statement_start:i]):
                statement_start = i + 1
        i += 1
    return hooks, classes


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def include_closure(files: list[Path]) -> dict[Path, set[Path]]:
    direct: dict[Path, set[Path]] = {}
    for f in files:
        found = set()
        for inc in INCLUDE.findall(f.read_text(encoding="utf-8", errors="replace")):
            for base in (f.parent, SRC):
                p = (base / inc).resolve()
                if p.exists():
                    found.add(p)
                    break
        direct[f] = found
    closure: dict[Path, set[Path]] = {}

    def reach(f: Path) -> set[Path]:
        if f in closure:
            return closure[f]
        closure[f] = set()
        seen = set(direct.get(f, ()))
        for d in list(direct.get(f, ())):
            seen |= reach(d)
        closure[f] = seen
        return seen

    for f in files:
        reach(f)
    return closure


def braced_items(code: str, open_brace: int) -> list[str]:
    """The top-level items of the braced list that opens at code[open_brace]."""
    depth = 0
    for j in range(open_brace, len(code)):
        if code[j] in "([{":
            depth += 1
        elif code[j] in ")]}":
            depth -= 1
            if depth == 0:
                inner = code[open_brace + 1 : j]
                return [] if not inner.strip() else split_top(inner)
    return []


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--all", action="store_true", help="list every hook with the files that set it")
    parser.add_argument("--only", action="append", default=[], metavar="DIR",
                        help="count assignments only under DIR (relative to the repository); repeatable")
    args = parser.parse_args()

    sources = sorted(p.resolve() for p in SRC.rglob("*") if p.suffix in SOURCE_SUFFIXES)
    headers = [p for p in sources if p.suffix in (".h", ".hpp") and
               (p.is_relative_to(SRC / "engine") or p.is_relative_to(SRC / "ui"))]
    hooks: list[Hook] = []
    classes: dict[tuple[Path, str], ClassInfo] = {}
    for header in headers:
        found, infos = parse_header(header)
        hooks += found
        classes.update({(header, name): info for name, info in infos.items()})
    by_name: dict[str, list[Hook]] = {}
    for h in hooks:
        by_name.setdefault(h.name, []).append(h)
    by_owner: dict[tuple[Path, str], dict[str, Hook]] = {}
    for h in hooks:
        by_owner.setdefault((h.header, h.owner), {})[h.name] = h

    closure = include_closure(sources)
    only = [(ROOT / d).resolve() for d in args.only]
    qualified = re.compile(r"(?:\.|->)\s*(\w+)\s*=(?!=)")
    for f in sources:
        code = strip_code(f.read_text(encoding="utf-8", errors="replace"))
        reach = closure.get(f, set()) | {f}
        own = [h for h in hooks if f == h.header or f == h.header.with_suffix(".cpp")]
        if only and not any(f.is_relative_to(d) for d in only):
            reach = set()  # only the class's own files count here
        # x.hook = ..., x->hook = ..., {.hook = ...}
        for name in {m.group(1) for m in qualified.finditer(code)}:
            for h in by_name.get(name, ()):
                if h.header in reach:
                    h.set_in.add(f)
        # Positional aggregate initialisation: Owner{a, b, ...} or Owner name{...} / = {...}.
        for (header, owner), members in by_owner.items():
            if header not in reach:
                continue
            last = owner.split("::")[-1]
            for m in re.finditer(r"(?<!class )(?<!struct )(?<!union )\b" + re.escape(last) +
                                 r"(?:\s+(?!final\b)\w+)?\s*(?:=\s*)?\{", code):
                items = braced_items(code, m.end() - 1)
                if items and items[0].lstrip().startswith("."):
                    continue  # designated: counted above
                order = classes[(header, owner)].members
                for k, item in enumerate(items):
                    if k < len(order) and order[k] in members and \
                            not re.fullmatch(r"\s*(\{\s*\}|nullptr)?\s*", item):
                        members[order[k]].set_in.add(f)
        # The class's own files: plain assignments and constructor initialisers.
        for h in own:
            name = re.escape(h.name)
            if re.search(r"(?<![.\w>])" + name + r"\s*=(?!=)|[:,]\s*" + name + r"\s*[({]", code):
                h.set_in.add(f)

    def rel(p: Path) -> str:
        return os.path.relpath(p, ROOT)

    unset = [h for h in hooks if not h.set_in and not h.has_default]
    if args.all:
        for h in hooks:
            where = ", ".join(sorted(rel(p) for p in h.set_in)) or ("(default)" if h.has_default else "UNSET")
            print(f"{rel(h.header)}:{h.line}\t{h.title}\t{where}")
    else:
        for h in unset:
            print(f"{rel(h.header)}:{h.line}\t{h.title}")
    print(f"{len(hooks)} hooks, {len(unset)} unset", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
