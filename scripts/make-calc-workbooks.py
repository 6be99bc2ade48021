#!/usr/bin/python3
"""Makes the workbooks of tests/fixtures/workbooks/ whose names begin with "Calc" the way users make
theirs: LibreOffice Calc saves them. Files written by a spreadsheet differ from those of
make-test-workbooks.py: Calc stores the result of every formula, "" as an empty-text result.

Needs LibreOffice Calc and python3-uno (Debian: libreoffice-calc python3-uno). Run with Debian's
Python:  /usr/bin/python3 scripts/make-calc-workbooks.py
"""
import os
import subprocess
import tempfile
import time
from xml.sax.saxutils import escape

import uno
from com.sun.star.beans import PropertyValue

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'tests', 'fixtures', 'workbooks')

N = None
HEADER = [N, N, N, '*Coda', 'Max(C)', 'Dep(V)', '*ʃ', 'Ident(aspiration)']
SHORT = [N, N, N, '*Cod', 'Max', 'Dep', '*Sh', 'Id(asp)']
# Numbers, empty cells, IPA, and =1+1 as a frequency.
DATA = [
    ['ʃat', 'ʃa', 1, N, 1, N, 1, N],
    [N, 'ʃat', N, 1, N, N, 1, N],
    [N, 'ʃata', 0, N, N, 1, 1, N],
    ['tʰa', 'tʰa', 3, N, N, N, N, N],
    [N, 'ta', 0.5, N, N, N, N, 1],
    ['pak', 'pa', '=1+1', N, 1, N, N, N],
    [N, 'pak', 0, 1, N, N, N, N],
]
NOTES = [['notes', 'about', 'these'], ['x', 'y', 3]]
# Formulas with text results, empty-text results (also as the input of a rival's row) and a
# formula filled down, which Calc saves as a shared formula.
FORMULAS = [
    ['ʃat', '="ʃ"&"a"', '=1+1', '=IF(1>2;1;"")', 1, N, 1, N],
    ['=""', 'ʃat', 0, 1, '=IF(1>2;1;"")', N, 1, N],
    [N, 'ʃata', '=1/2', N, N, 1, 1, N],
    ['tʰa', 'tʰa', '=1/2', N, N, N, N, N],
    [N, 'ta', '=1/2', N, N, N, N, 1],
]
ERROR = [['ʃat', 'ʃa', 1, N, 1, N, 1, N], [N, 'ʃat', '=1/0', 1, N, N, 1, N]]

BOOKS = [
    # (file, sheets, active sheet, filter)
    ('CalcTwoSheets.xls', [('Notes', NOTES), ('Tableaux', [HEADER, SHORT] + DATA)], 'Tableaux', 'MS Excel 97'),
    ('CalcFormulas.xls', [('Tableaux', [HEADER, SHORT] + FORMULAS)], N, 'MS Excel 97'),
    ('CalcFormulaError.xls', [('Tableaux', [HEADER, SHORT] + ERROR)], N, 'MS Excel 97'),
    # Other spreadsheet files given the name of an .xls workbook.
    ('CalcXlsx.xls', [('Tableaux', [HEADER, SHORT] + DATA)], N, 'Calc MS Excel 2007 XML'),
    ('CalcOpenDocument.xls', [('Tableaux', [HEADER, SHORT] + DATA)], N, 'calc8'),
]


def cell(value):
    if value is None:
        return '<table:table-cell/>'
    if isinstance(value, (int, float)):
        return '<table:table-cell office:value-type="float" office:value="%s"/>' % value
    if value.startswith('='):
        return '<table:table-cell table:formula="of:%s"/>' % escape(value, {'"': '&quot;'})
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(value)


def fods(sheets):
    """A flat OpenDocument spreadsheet of these sheets."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
           ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
           ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
           ' xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"'
           ' office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">',
           '<office:body><office:spreadsheet>']
    for name, rows in sheets:
        out.append('<table:table table:name="%s">' % escape(name))
        out += ['<table:table-row>%s</table:table-row>' % ''.join(cell(v) for v in row) for row in rows]
        out.append('</table:table>')
    out.append('</office:spreadsheet></office:body></office:document>')
    return '\n'.join(out)


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def main():
    work = tempfile.mkdtemp()
    pipe = 'marlix-calc-%d' % os.getpid()
    office = subprocess.Popen(['soffice', '--headless', '--norestore', '-env:UserInstallation=file://' + work + '/user',
                               '--accept=pipe,name=%s;urp;' % pipe])
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext('com.sun.star.bridge.UnoUrlResolver', local)
        for _ in range(120):
            try:
                ctx = resolver.resolve('uno:pipe,name=%s;urp;StarOffice.ComponentContext' % pipe)
                break
            except Exception:
                time.sleep(0.5)
        desktop = ctx.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', ctx)
        for name, sheets, active, filter_name in BOOKS:
            source = os.path.join(work, name + '.fods')
            with open(source, 'w', encoding='utf-8') as f:
                f.write(fods(sheets))
            # Opened in a window (invisible under --headless), so that the active sheet is saved.
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(source), '_blank', 0, ())
            doc.calculateAll()
            if active:
                doc.getCurrentController().setActiveSheet(doc.Sheets.getByName(active))
            doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(os.path.join(OUT, name))),
                           (prop('FilterName', filter_name),))
            doc.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass  # the connection ends with the office
    finally:
        try:
            office.wait(timeout=60)
        except subprocess.TimeoutExpired:
            office.kill()


if __name__ == '__main__':
    main()
