# What a test sees of documents in a running office suite, and what it does
# there as the user would.
#
#   officepeek.py PIPE workbook FILE    writes an empty workbook
#   officepeek.py PIPE close FILE       the user closes the document
#   officepeek.py PIPE cells FILE       the first sheet's used cells, a
#                                       line per row, cells by tabs
#   officepeek.py PIPE rows DB TABLE    the table's rows, a line per row,
#                                       fields by tabs; first the names
import os
import sys

import uno


def connect(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)


def component(ctx, path):
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    url = uno.systemPathToFileUrl(os.path.abspath(path))
    components = desktop.getComponents().createEnumeration()
    while components.hasMoreElements():
        c = components.nextElement()
        if hasattr(c, "getURL") and c.getURL() == url:
            return c
    raise SystemExit("not open: " + path)


def main(pipe, verb, *arguments):
    ctx = connect(pipe)
    if verb == "workbook":
        from com.sun.star.beans import PropertyValue
        hidden = PropertyValue()
        hidden.Name, hidden.Value = "Hidden", True
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        book = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
        book.storeToURL(uno.systemPathToFileUrl(os.path.abspath(arguments[0])), ())
        book.close(True)
    elif verb == "close":
        component(ctx, arguments[0]).close(True)
    elif verb == "cells":
        sheet = component(ctx, arguments[0]).getSheets().getByIndex(0)
        cursor = sheet.createCursor()
        cursor.gotoEndOfUsedArea(False)
        address = cursor.getRangeAddress()
        for row in sheet.getCellRangeByPosition(0, 0, address.EndColumn, address.EndRow).getDataArray():
            print("\t".join(str(v) for v in row))
    elif verb == "rows":
        context = ctx.ServiceManager.createInstanceWithContext("com.sun.star.sdb.DatabaseContext", ctx)
        source = context.getByName(uno.systemPathToFileUrl(os.path.abspath(arguments[0])))
        connection = source.getConnection("", "")
        try:
            result = connection.createStatement().executeQuery(
                'SELECT * FROM "%s"' % arguments[1].replace('"', '""'))
            columns = result.getMetaData().getColumnCount()
            print("\t".join(result.getMetaData().getColumnName(i + 1) for i in range(columns)))
            while result.next():
                print("\t".join(result.getString(i + 1) for i in range(columns)))
        finally:
            connection.close()
            source.DatabaseDocument.close(True)


if __name__ == "__main__":
    main(*sys.argv[1:])
