#!/usr/bin/env python3
"""List the seams of src/ that do nothing in the running program.

Three kinds of entry:
  * hook: a callback member of src/engine or src/ui (`std::function`, or a local alias of
    it) that no source file under src/ assigns; an unset hook does nothing when called;
  * seat: a `Seat<Port>` member that nothing ever `take()`s, so its port is never reached;
  * override: a concrete override anywhere in src/ whose body is empty or only returns a
    constant (`{}`, `return false;`, `return 0;`, `return {};`, `return nullptr;`, ...).
    A port's implementation that answers the same whatever is asked is where a silent
    gap hides now that an unimplemented port is a compile error.

Entries named in scripts/hook_allowlist.txt (one `Class::member<TAB>reason` a line) are
known and explained; they are left out of the report unless --allowed is given, and an
allowlist line that no longer matches anything is reported as stale.

What counts as an assignment of hook `m` of class C declared in header H:
  * `x.m = ...`, `x->m = ...` or a designated initialiser `.m = ...` in a file whose own
    includes reach H (directly or through other project headers); `= nullptr` and `= {}`
    set nothing;
  * positional aggregate initialisation, `C{a, b, ...}`, `C name{...}` or `C name = {...}`,
    in such a file: the items set the members of C in declaration order (`{}` and
    `nullptr` set nothing);
  * `m = ...` or a constructor's `m(...)` / `m{...}` in H itself or the .cpp beside it;
  * a default value in the declaration (`std::function<...> m = ...;`).
A seat `s` is filled by `x.s.take(...)` or `x->s.take(...)` in such a file.

When hooks (or seats) of several classes share a name, an assignment counts only for the
class its receiver is declared with (`frmPlayBackControl* view` ... `view->m = ...`), found
in the same file or, for a member receiver (`p.views->m`), among the members declared
anywhere in src/. A receiver whose type cannot be found counts for all of them.

Everything is read as text, so the report is a list to read, not a proof:
  * a braced list passed straight to a parameter (`Widget(model, {a, b})`) is not seen;
  * an assignment that runs only under a condition (`if (windows.contains(...))`) counts
    as made, whether or not the condition holds in a running program;
  * a receiver declared with a class derived from the hook's class counts for every
    class of that name.

Usage:
  scripts/unset_hooks.py                 # what is left: entry kind, place, Class::member
  scripts/unset_hooks.py --allowed       # also the allowlisted entries, with their reasons
  scripts/unset_hooks.py --all           # every hook and seat with the files that set it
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
    kind: str = "hook"  # "hook" (a callback) or "seat" (a Seat<Port>)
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
        is_seat = re.match(r"^\s*Seat\s*<", text) is not None
        is_hook = is_seat or hook_type.match(text) is not None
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
                hooks.append(Hook(header, line, owner_name(), name, has_default and not is_seat,
                                  "seat" if is_seat else "hook"))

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


# --- Receivers: which class an assignment `recv.m = ...` is made on ------------------------

NOT_TYPES = {"return", "auto", "const", "new", "delete", "else", "case", "throw", "co_return", "typename",
             "struct", "class", "static", "constexpr", "inline", "volatile", "mutable", "explicit"}
HOLDERS = r"(?:std::unique_ptr|std::shared_ptr|QPointer|std::optional|std::reference_wrapper)"


def declared_types(code: str, name: str) -> set[str]:
    """The class names `name` is declared with in code: `T name`, `T* name`, `T& name`,
    `auto* name = new T`, `auto* name = qobject_cast<T*>(...)`, `std::unique_ptr<T> name`."""
    n = re.escape(name)
    found: set[str] = set()
    for m in re.finditer(r"\b(\w+)\s*[*&]*\s*\b" + n + r"\s*(?=[;=,){\[]|$)", code, re.M):
        if m.group(1) not in NOT_TYPES:
            found.add(m.group(1))
    for m in re.finditer(HOLDERS + r"\s*<\s*(?:[\w:]*::)?(\w+)\s*[*]?\s*>\s*[*&]*\s*" + n + r"\b", code):
        found.add(m.group(1))
    for m in re.finditer(r"\bauto\s*[*&]*\s*" + n + r"\s*=\s*(?:new\s+(?:[\w:]*::)?(\w+)|"
                         r"\w*_cast\s*<\s*(?:[\w:]*::)?(\w+)|std::make_(?:unique|shared)\s*<\s*(?:[\w:]*::)?(\w+))",
                         code):
        found.update(g for g in m.groups() if g)
    return found


def receiver_name(code: str, at: int) -> str | None:
    """The last name of the receiver whose `.` or `->` ends just before code[at]: `view` for
    `view->m`, `playbackViews` for `p.playbackViews->m`; None for a call or an expression."""
    before = code[:at].rstrip()
    before = before[:-2] if before.endswith("->") else before[:-1] if before.endswith(".") else before
    m = re.search(r"(\w+)\s*$", before)
    return m.group(1) if m else None


class ReceiverTypes:
    """Looks a receiver's class up in its file, then among the members of every source."""

    def __init__(self, codes: dict[Path, str]):
        self.codes = codes
        self.members: dict[str, set[str]] = {}

    def member_types(self, name: str) -> set[str]:
        if name not in self.members:
            found: set[str] = set()
            for code in self.codes.values():
                if re.search(r"\b" + re.escape(name) + r"\b", code):
                    found |= declared_types(code, name)
            self.members[name] = found
        return self.members[name]

    def owners(self, f: Path, code: str, at: int, candidates: list[Hook]) -> list[Hook]:
        """The candidates an assignment at code[at] sets; all of them when it cannot tell."""
        if len(candidates) < 2:
            return candidates
        name = receiver_name(code, at)
        if name is None:
            return candidates
        for types in (declared_types(code, name), self.member_types(name)):
            chosen = [h for h in candidates if h.owner.split("::")[-1] in types]
            if chosen:
                return chosen
        return candidates


# --- Overrides that do nothing --------------------------------------------------------------

@dataclass
class Override:
    path: Path
    line: int
    owner: str
    name: str
    body: str  # "empty" or the constant returned

    @property
    def title(self) -> str:
        return f"{self.owner}::{self.name}"


CONSTANT = re.compile(r"""(?x)
    -?\s*(?:0[xX][0-9a-fA-F']+|\d[\d']*(?:\.\d*)?(?:[eE][-+]?\d+)?)[uUlLfF]*  # a number
  | true | false | nullptr | std::nullopt
  | "\s*"                                      # a string literal (its text is blanked)
  | '\s*'
  | \{\s*\}                                    # {}
  | (?:std::(?!make_)\w+|[A-Z]\w*(?:::[A-Z]\w*)*)(?:<[^;{}()]*>)?\s*(?:\(\s*\)|\{\s*\}|\(\s*"\s*"\s*\))
                                               # a value made of nothing: T(), T{}, T("...")
""")


def silent_body(body: str) -> str | None:
    """"empty" for a body that does nothing, the constant for one that only returns one,
    None otherwise. Statements that only silence unused parameters do not count."""
    text = re.sub(r"\(\s*void\s*\)\s*\w+\s*;|\bstatic_cast\s*<\s*void\s*>\s*\(\s*\w+\s*\)\s*;|"
                  r"\bQ_UNUSED\s*\(\s*\w+\s*\)\s*;?", "", body).strip()
    if not text or text == "return;":
        return "empty"
    m = re.fullmatch(r"return\s+(.*?)\s*;", text, re.S)
    if m and CONSTANT.fullmatch(m.group(1).strip()):
        return re.sub(r"\s+", " ", m.group(1).strip())
    return None


def class_spans(code: str) -> list[tuple[int, int, str]]:
    """(open brace, close brace, qualified class name) of every class body in code."""
    spans, stack, start = [], [], 0
    for i, ch in enumerate(code):
        if ch == "{":
            head = code[start:i].strip()
            m = CLASS_HEAD.search(head)
            if m and not re.search(r"\benum\b", head):
                outer = [n for _, n in stack if n]
                stack.append((i, "::".join(outer + [m.group(2)])))
            else:
                stack.append((i, None))
            start = i + 1
        elif ch == "}":
            if stack:
                opened, name = stack.pop()
                if name:
                    spans.append((opened, i, name))
            start = i + 1
        elif ch == ";":
            start = i + 1
    return spans


def matching_brace(code: str, at: int) -> int:
    depth = 0
    for j in range(at, len(code)):
        if code[j] == "{":
            depth += 1
        elif code[j] == "}":
            depth -= 1
            if depth == 0:
                return j
    return len(code)


# A member function's declarator up to its specifiers: name ( params ) const ... override.
SPECIFIED = re.compile(r"(~?\w+)\s*\(((?:[^()]|\([^()]*\))*)\)\s*((?:const|noexcept|&|&&|volatile|\s)*)"
                       r"\b(override|final)\b((?:\s*(?:override|final))*)\s*([{;=])")
DEFINITION = re.compile(r"\b(\w+)::(~?\w+)\s*\(((?:[^()]|\([^()]*\))*)\)\s*((?:const|noexcept|&|&&|volatile|\s)*)\{")


def silent_overrides(codes: dict[Path, str]) -> list[Override]:
    found: list[Override] = []
    declared: set[tuple[str, str]] = set()  # (class, member) declared as an override
    for f, code in codes.items():
        spans = class_spans(code)
        for m in SPECIFIED.finditer(code):
            if m.group(1).startswith("~"):
                continue  # a destructor
            inside = [(a, b, n) for a, b, n in spans if a < m.start() < b]
            if not inside:
                continue
            owner = max(inside, key=lambda s: s[0])[2]
            declared.add((owner.split("::")[-1], m.group(1)))
            if m.group(6) != "{":
                continue
            open_brace = m.end() - 1
            what = silent_body(code[open_brace + 1 : matching_brace(code, open_brace)])
            if what:
                found.append(Override(f, code.count("\n", 0, m.start()) + 1, owner, m.group(1), what))
    for f, code in codes.items():
        if f.suffix not in (".cpp", ".cc"):
            continue
        for m in DEFINITION.finditer(code):
            if m.group(2).startswith("~") or (m.group(1), m.group(2)) not in declared:
                continue
            open_brace = m.end() - 1
            what = silent_body(code[open_brace + 1 : matching_brace(code, open_brace)])
            if what:
                found.append(Override(f, code.count("\n", 0, m.start()) + 1, m.group(1), m.group(2), what))
    return found


# --- The allowlist --------------------------------------------------------------------------

ALLOWLIST = Path(__file__).resolve().parent / "hook_allowlist.txt"


def read_allowlist(path: Path) -> dict[str, str]:
    """`Class::member<TAB>reason` lines; blank lines and `#` comments are skipped."""
    allowed: dict[str, str] = {}
    if not path.exists():
        return allowed
    for raw in path.read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        title, _, reason = line.partition("\t")
        allowed[title.strip()] = reason.strip()
    return allowed


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--all", action="store_true", help="list every hook and seat with the files that set it")
    parser.add_argument("--allowed", action="store_true", help="also list the allowlisted entries with their reasons")
    parser.add_argument("--allowlist", type=Path, default=ALLOWLIST, help="the allowlist file")
    parser.add_argument("--only", action="append", default=[], metavar="DIR",
                        help="count assignments only under DIR (relative to the repository); repeatable")
    args = parser.parse_args()

    sources = sorted(p.resolve() for p in SRC.rglob("*") if p.suffix in SOURCE_SUFFIXES)
    codes = {f: strip_code(f.read_text(encoding="utf-8", errors="replace")) for f in sources}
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
        if h.kind == "hook":
            by_owner.setdefault((h.header, h.owner), {})[h.name] = h

    closure = include_closure(sources)
    receivers = ReceiverTypes(codes)
    only = [(ROOT / d).resolve() for d in args.only]
    qualified = re.compile(r"(?:\.|->)\s*(\w+)\s*=(?!=)\s*(nullptr\s*;|\{\s*\}\s*;)?")
    taken = re.compile(r"(?:\.|->)\s*(\w+)\s*\.\s*take\s*\(")
    for f in sources:
        code = codes[f]
        reach = closure.get(f, set()) | {f}
        own = [h for h in hooks if h.kind == "hook" and (f == h.header or f == h.header.with_suffix(".cpp"))]
        if only and not any(f.is_relative_to(d) for d in only):
            reach = set()  # only the class's own files count here
        # x.hook = ..., x->hook = ..., {.hook = ...}; x.seat.take(...)
        for pattern, kind in ((qualified, "hook"), (taken, "seat")):
            for m in pattern.finditer(code):
                if kind == "hook" and m.group(2):
                    continue  # clearing a hook sets nothing
                candidates = [h for h in by_name.get(m.group(1), ()) if h.kind == kind and h.header in reach]
                for h in receivers.owners(f, code, m.start(), candidates):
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
            if re.search(r"(?<![.\w>])" + name + r"\s*=(?!=)(?!\s*nullptr\s*;)|[:,]\s*" + name + r"\s*[({]", code):
                h.set_in.add(f)

    def rel(p: Path) -> str:
        return os.path.relpath(p, ROOT)

    if args.all:
        for h in hooks:
            where = ", ".join(sorted(rel(p) for p in h.set_in)) or ("(default)" if h.has_default else "UNSET")
            print(f"{rel(h.header)}:{h.line}\t{h.kind}\t{h.title}\t{where}")
        return 0

    entries = [(h.kind, f"{rel(h.header)}:{h.line}", h.title, "unset")
               for h in hooks if not h.set_in and not h.has_default]
    entries += [("override", f"{rel(o.path)}:{o.line}", o.title, o.body) for o in silent_overrides(codes)]
    allowed = read_allowlist(args.allowlist)
    left = 0
    for kind, place, title, what in entries:
        reason = allowed.get(title)
        if reason is None:
            left += 1
            print(f"{kind}\t{place}\t{title}\t{what}")
        elif args.allowed:
            print(f"{kind}\t{place}\t{title}\t{what}\tallowed: {reason}")
    titles = {t for _, _, t, _ in entries}
    stale = sorted(t for t in allowed if t not in titles)
    for t in stale:
        print(f"stale allowlist entry\t{t}")
    counts = {k: sum(1 for e in entries if e[0] == k) for k in ("hook", "seat", "override")}
    print(f"{len(hooks)} hooks and seats: {counts['hook']} hooks and {counts['seat']} seats unset; "
          f"{counts['override']} empty or constant overrides; {left} not allowlisted, {len(stale)} stale",
          file=sys.stderr)
    return 1 if left or stale else 0


if __name__ == "__main__":
    sys.exit(main())
