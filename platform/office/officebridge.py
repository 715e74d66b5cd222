# The bridge between the client and the office suite: one request per run.
#
#   officebridge.py PIPE RESULT SHOW VERB ARGUMENT...
#
# connects to the suite listening on the UNO pipe PIPE, carries out VERB and
# writes its answer into the file RESULT: "ok" or "failed" on the first line,
# then the answer or what went wrong. SHOW is "shown" for
# a suite on the user's desktop, "hidden" for one without a display (whose
# documents must be loaded hidden). Exit status 0: done;
# 1: the suite refused or failed; 2: the suite could not be reached; 3: bad
# request.
import os
import re
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.awt import KeyEvent

CONNECT_SECONDS = 60


class Refused(Exception):
    pass


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(pipe, patient):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
    deadline = time.monotonic() + (CONNECT_SECONDS if patient else 0)
    while True:
        try:
            return resolver.resolve(url)
        except Exception:
            if time.monotonic() >= deadline:
                raise
            time.sleep(0.1)


class Suite:
    def __init__(self, ctx, shown):
        self.ctx = ctx
        self.shown = shown
        self.smgr = ctx.ServiceManager
        self.desktop = self.create("com.sun.star.frame.Desktop")

    def create(self, name):
        return self.smgr.createInstanceWithContext(name, self.ctx)

    def find(self, path):
        """The loaded component of that file, or None."""
        url = uno.systemPathToFileUrl(os.path.abspath(path))
        components = self.desktop.getComponents().createEnumeration()
        while components.hasMoreElements():
            component = components.nextElement()
            if hasattr(component, "getURL") and component.getURL() == url:
                return component
        return None

    def load(self, path, *properties):
        component = self.find(path)
        if component is not None:
            return component
        url = uno.systemPathToFileUrl(os.path.abspath(path))
        if not self.shown:
            properties += (prop("Hidden", True),)
        component = self.desktop.loadComponentFromURL(url, "_blank", 0, tuple(properties))
        if component is None:
            raise Refused("the suite could not open " + path)
        return component

    def bring_forward(self, component):
        if not self.shown:
            return
        window = component.getCurrentController().getFrame().getContainerWindow()
        window.setVisible(True)
        try:
            window.IsMinimized = False  # a window of normal size, in front
        except Exception:
            pass
        if hasattr(window, "setFocus"):
            window.setFocus()
        if hasattr(window, "toFront"):
            window.toFront()


def ping(suite):
    return "ready"


def version(suite):
    provider = suite.create("com.sun.star.configuration.ConfigurationProvider")
    access = provider.createInstanceWithArguments(
        "com.sun.star.configuration.ConfigurationAccess",
        (prop("nodepath", "/org.openoffice.Setup/Product"),))
    return access.getByName("ooSetupVersion")


def open_document(suite, path, view):
    """Opens the document for editing, in front; view "normal" shows the
    text without page layout, "print" the pages as printed."""
    document = suite.load(path)
    suite.bring_forward(document)
    settings = document.getCurrentController().getViewSettings()
    if view == "normal":
        settings.ShowOnlineLayout = True
    elif view == "print":
        settings.ShowOnlineLayout = False
    return "opened"


def activate(suite, path):
    document = suite.find(path)
    if document is None:
        raise Refused("not open: " + path)
    suite.bring_forward(document)
    return "active"


def attach_template(suite, path, template):
    """Takes the template's styles into the open document and names it as
    the document's template. Nothing of the template runs."""
    document = suite.find(path)
    if document is None:
        raise Refused("not open: " + path)
    url = uno.systemPathToFileUrl(os.path.abspath(template))
    document.getStyleFamilies().loadStylesFromURL(
        url, (prop("OverwriteStyles", True), prop("LoadTextStyles", True),
              prop("LoadPageStyles", True), prop("LoadNumberingStyles", True)))
    properties = document.getDocumentProperties()
    properties.TemplateURL = url
    properties.TemplateName = os.path.basename(template)
    return "attached"


def installed_basic_macro(suite, name):
    """The script address of a Basic routine of that name in the suite's
    installed libraries (the user's and the shared ones), or None."""
    libraries = suite.create("com.sun.star.script.ApplicationScriptLibraryContainer")
    for library_name in libraries.getElementNames():
        if not libraries.isLibraryLoaded(library_name):
            libraries.loadLibrary(library_name)
        library = libraries.getByName(library_name)
        for module_name in library.getElementNames():
            source = library.getByName(module_name)
            for line in source.splitlines():
                words = line.strip().split()
                if len(words) >= 2 and words[0].lower() == "sub" and \
                        words[1].split("(")[0].lower() == name.lower():
                    return ("vnd.sun.star.script:%s.%s.%s?language=Basic&location=application"
                            % (library_name, module_name, name))
    return None


def run_macro(suite, path, name):
    """Runs a macro of the suite's installed libraries for the open
    document; macros inside documents never run from here."""
    document = suite.find(path)
    if document is None:
        raise Refused("not open: " + path)
    address = installed_basic_macro(suite, name)
    if address is None:
        raise Refused("no installed macro " + name)
    factory = suite.create("com.sun.star.script.provider.MasterScriptProviderFactory")
    script = factory.createScriptProvider("").getScript(address)
    script.invoke((), (), ())
    return "ran"


def open_workbook(suite, path):
    suite.bring_forward(suite.load(path))
    return "opened"


def open_csv(suite, path):
    """The host's text as comma-separated data, in a sheet of its own."""
    document = suite.load(path, prop("FilterName", "Text - txt - csv (StarCalc)"),
                          prop("FilterOptions", "44,34,76,1"))
    suite.bring_forward(document)
    return "opened"


def read_rows(path):
    """The host's text file as rows of fields: tab-separated when its first
    line holds a tab, else comma-separated with '"' quotes."""
    import csv
    with open(path, newline="", encoding="cp1252", errors="replace") as stream:
        text = stream.read()
    lines = text.splitlines()
    delimiter = "\t" if lines and "\t" in lines[0] else ","
    return [row for row in csv.reader(lines, delimiter=delimiter)]


def import_text(suite, workbook, text):
    """The import routine: the host's text into the workbook's first sheet
    from A1, one row per line, one cell per field."""
    rows = read_rows(text)
    document = suite.find(workbook)
    if document is None:
        raise Refused("not open: " + workbook)
    sheet = document.getSheets().getByIndex(0)
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            cell = sheet.getCellByPosition(c, r)
            # Numbers become numbers; codes with leading zeros stay text.
            if NUMBER.fullmatch(value):
                cell.setValue(float(value))
            else:
                cell.setString(value)
    return "%d rows" % len(rows)


NUMBER = re.compile(r"-?(0|[1-9][0-9]*)(\.[0-9]+)?")

KEY_CODES = {chr(c): 512 + c - ord("A") for c in range(ord("A"), ord("Z") + 1)}


def key_event(chord):
    """A chord in the spreadsheet's notation: '^' Ctrl, '+' Shift, '%' Alt,
    then one letter."""
    event = KeyEvent()
    modifiers = 0
    for mark in chord[:-1]:
        modifiers |= {"+": 1, "^": 2, "%": 4}.get(mark, 0)
    letter = chord[-1].upper()
    if letter not in KEY_CODES:
        raise ValueError("no key " + chord)
    event.Modifiers = modifiers
    event.KeyCode = KEY_CODES[letter]
    event.KeyChar = letter
    return event


def send_keys(suite, workbook, chord):
    """Does what the key chord does in the spreadsheet: the command the
    suite's own shortcut settings give it, on the workbook's window."""
    document = suite.find(workbook)
    if document is None:
        raise Refused("not open: " + workbook)
    supplier = suite.create("com.sun.star.ui.ModuleUIConfigurationManagerSupplier")
    shortcuts = supplier.getUIConfigurationManager(
        "com.sun.star.sheet.SpreadsheetDocument").getShortCutManager()
    try:
        command = shortcuts.getCommandByKeyEvent(key_event(chord))
    except Exception:
        # A chord the suite gives no command does nothing, as the key would.
        return "no command for " + chord
    if not suite.shown:
        # A suite without windows has no keyboard to press them on.
        return command + " not run: the suite shows no windows"
    frame = document.getCurrentController().getFrame()
    helper = suite.create("com.sun.star.frame.DispatchHelper")
    helper.executeDispatch(frame, command, "", 0, ())
    return command


# Text fields of the embedded database hold at most this many characters.
LONGEST_FIELD = 8000


def field_names(rows):
    """The first row's names, made unique, with a name for each further
    field that a longer row has."""
    count = max(len(row) for row in rows)
    names = []
    for i in range(count):
        name = rows[0][i].strip() if i < len(rows[0]) else ""
        name = name or "Field%d" % (i + 1)
        unique, n = name, 2
        while unique.lower() in (m.lower() for m in names):
            unique, n = "%s_%d" % (name, n), n + 1
        names.append(unique)
    return names


def quoted(name):
    return '"' + name.replace('"', '""') + '"'


def database_close(suite, database):
    document = suite.find(database)
    if document is not None:
        document.close(True)
    return "closed"


def database_import(suite, database, text, table):
    """A new database at DATABASE (a database document with its data
    embedded) holding TABLE made from the delimited text, whose first row
    names the fields; then shown to the user."""
    rows = read_rows(text)
    if not rows or not any(rows[0]):
        raise Refused("no field names in " + text)
    names = field_names(rows)
    widths = [max([1] + [len(row[i]) for row in rows[1:] if i < len(row)]) for i in range(len(names))]
    if max(widths) > LONGEST_FIELD:
        raise Refused("a field longer than %d characters in %s" % (LONGEST_FIELD, text))
    database_close(suite, database)
    if os.path.exists(database):
        os.remove(database)
    source = suite.create("com.sun.star.sdb.DatabaseContext").createInstance()
    source.URL = "sdbc:embedded:firebird"
    document = source.DatabaseDocument
    document.storeAsURL(uno.systemPathToFileUrl(os.path.abspath(database)), ())
    connection = source.getConnection("", "")
    try:
        connection.createStatement().execute(
            "CREATE TABLE %s (%s)" % (quoted(table), ", ".join(
                "%s VARCHAR(%d)" % (quoted(n), w) for n, w in zip(names, widths))))
        insert = connection.prepareStatement(
            "INSERT INTO %s VALUES (%s)" % (quoted(table), ", ".join("?" * len(names))))
        count = 0
        for row in rows[1:]:
            if not any(row):
                continue
            for i in range(len(names)):
                insert.setString(i + 1, row[i] if i < len(row) else "")
            insert.executeUpdate()
            count += 1
        connection.commit()
        # The embedded data goes into the document while its connection
        # is open.
        document.setModified(True)
        document.store()
    finally:
        connection.close()
    document.close(True)
    if suite.shown:
        suite.bring_forward(suite.load(database))
    return "%d rows" % count


def quit_suite(suite):
    suite.desktop.terminate()
    return "quit"


VERBS = {
    "ping": (ping, 0),
    "version": (version, 0),
    "open-document": (open_document, 2),
    "activate": (activate, 1),
    "attach-template": (attach_template, 2),
    "run-macro": (run_macro, 2),
    "open-workbook": (open_workbook, 1),
    "open-csv": (open_csv, 1),
    "import-text": (import_text, 2),
    "send-keys": (send_keys, 2),
    "database-import": (database_import, 3),
    "database-close": (database_close, 1),
    "quit": (quit_suite, 0),
}


def main(argv):
    if len(argv) < 5 or argv[3] not in ("shown", "hidden") or argv[4] not in VERBS \
            or len(argv) - 5 != VERBS[argv[4]][1]:
        sys.stderr.write("usage: officebridge.py PIPE RESULT SHOW VERB ARGUMENT...\n")
        return 3
    pipe, result, shown, verb = argv[1], argv[2], argv[3] == "shown", argv[4]
    function = VERBS[verb][0]

    def answer(ok, text):
        with open(result, "w", encoding="utf-8") as stream:
            stream.write(("ok\n" if ok else "failed\n") + text)

    try:
        suite = Suite(connect(pipe, verb == "ping"), shown)
    except Exception as error:
        answer(False, "cannot reach the office suite: %s" % error)
        return 2
    try:
        answer(True, function(suite, *argv[5:]))
        return 0
    except Exception as error:
        if verb == "quit":
            # The suite ends before it can answer.
            answer(True, "quit")
            return 0
        answer(False, "%s: %s" % (type(error).__name__, error))
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
