"""A Qt 5 program for the drag and drop tests: a drop target or a color drag source.

    qt_peer.py target X Y     a 200 x 100 window at (X, Y) that takes colors and text and
                              prints, per drop, "drop x-color HEX" (the raw bytes, when
                              application/x-color came), "drop color #rrggbb ALPHA" and
                              "drop text TEXT", then "drop end"
    qt_peer.py source X Y R G B A [TEXT]
                              a 100 x 100 window at (X, Y) that drags the 8-bit color, and
                              TEXT as text when given; prints "action N" when a status changes
                              the drag's action and "drag-result N" after each drag

Both print "ready" once shown and quit after two minutes in case the script that started them
is gone.
"""

import sys

from PyQt5.QtCore import QMimeData, Qt, QTimer
from PyQt5.QtGui import QColor, QDrag, QPalette
from PyQt5.QtWidgets import QApplication, QWidget

COLOR_TYPE = "application/x-color"
LIFETIME_MS = 120000


def say(*words):
    print(*words, flush=True)


def paint(widget, color):
    palette = widget.palette()
    palette.setColor(QPalette.Window, color)
    widget.setPalette(palette)
    widget.setAutoFillBackground(True)


class Target(QWidget):
    def __init__(self):
        super().__init__()
        self.setWindowTitle("qt drop target")
        self.setFixedSize(200, 100)
        self.setAcceptDrops(True)
        paint(self, QColor(40, 90, 140))

    def takes(self, event):
        data = event.mimeData()
        if data.hasColor() or data.hasText():
            event.acceptProposedAction()
        else:
            event.ignore()

    def dragEnterEvent(self, event):
        self.takes(event)

    def dragMoveEvent(self, event):
        self.takes(event)

    def dropEvent(self, event):
        data = event.mimeData()
        if data.hasFormat(COLOR_TYPE):
            say("drop x-color", bytes(data.data(COLOR_TYPE)).hex())
        if data.hasColor():
            color = QColor(data.colorData())
            say("drop color", color.name(), color.alpha())
        if data.hasText():
            say("drop text", data.text())
        say("drop end")
        event.acceptProposedAction()


class Source(QWidget):
    def __init__(self, color, text):
        super().__init__()
        self.setWindowTitle("qt drag source")
        self.setFixedSize(100, 100)
        paint(self, color)
        self.color = color
        self.text = text
        self.start = None

    def mousePressEvent(self, event):
        if event.button() == Qt.LeftButton:
            self.start = event.pos()

    def mouseMoveEvent(self, event):
        if self.start is None:
            return
        if (event.pos() - self.start).manhattanLength() < QApplication.startDragDistance():
            return
        self.start = None
        data = QMimeData()
        data.setColorData(self.color)
        if self.text:
            data.setText(self.text)
        drag = QDrag(self)
        drag.setMimeData(data)
        # The picker's status reaches us as a change of the drag's action.
        drag.actionChanged.connect(lambda action: say("action", int(action)))
        say("drag-result", int(drag.exec_(Qt.CopyAction)))


def main(argv):
    if len(argv) == 4 and argv[1] == "target":
        widget = Target()
    elif len(argv) in (8, 9) and argv[1] == "source":
        color = QColor(*[int(v) for v in argv[4:8]])
        widget = Source(color, argv[8] if len(argv) == 9 else "")
    else:
        sys.stderr.write(__doc__)
        return 2
    app = QApplication.instance()
    widget.move(int(argv[2]), int(argv[3]))
    widget.show()
    QTimer.singleShot(0, lambda: say("ready"))
    QTimer.singleShot(LIFETIME_MS, app.quit)
    return app.exec_()


if __name__ == "__main__":
    application = QApplication(sys.argv[:1])
    sys.exit(main(sys.argv))
