#pragma once
// Pictures on screens. TImage shows a picture centred in its frame, stretched to it (keeping the
// picture's proportions when asked); a double click is its OnDblClick. TDBImage shows the picture
// held in a blob field of a data source's current row (or of one buffered row, for the panels of a
// control grid) and loads a file into that field. Bitmaps and JPEG images are told apart by their
// content, never by a file name. An image may offer a menu of copy and save.

#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <functional>

class QMenu;

namespace tavro::ui {

// The picture held in bytes: a bitmap ("BM") or a JPEG image (FF D8 FF); a null image for
// anything else or for bytes that do not decode.
QImage DecodePicture(const QByteArray& bytes);

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* owner = nullptr);

    const QImage& Picture() const { return m_picture; }
    void SetPicture(const QImage& picture);
    void Clear() { SetPicture(QImage()); }
    bool Empty() const { return m_picture.isNull(); }
    // A text shown in the picture's place while there is no picture (empty: none).
    const QString& Message() const { return m_message; }
    void SetMessage(const QString& message);

    // Stretched to the frame (default), keeping the proportions when Proportional; else drawn at
    // its own size. Centred in every case.
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    bool Proportional() const { return m_proportional; }
    void SetProportional(bool proportional);
    // The rectangle the picture is drawn in (empty without a picture).
    QRect PictureRect() const;

    // The menu of the picture: "Copiar" puts it on the clipboard, "Salvar..." asks for a file
    // (through the dialog service) and writes it there. Off by default.
    void SetEditorMenu(bool enabled);
    QMenu* EditorMenu() const { return m_menu; }
    void CopyToClipboard() const;
    // Writes the picture in the format of the file's extension (JPEG when it has none that Qt
    // writes); raises naming the file when there is no picture or it cannot be written.
    void SaveToFile(const QString& fileName) const;

    TNotifyEvent OnDblClick;
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void askSave();

    QImage m_picture;
    QString m_message;
    bool m_stretch = true;
    bool m_proportional = false;
    QMenu* m_menu = nullptr;
};

class TDBImage : public TImage {
    Q_OBJECT
public:
    explicit TDBImage(QWidget* owner = nullptr);

    TDataSource* DataSource() const { return m_link.DataSource(); }
    void SetDataSource(TDataSource* source) { m_link.SetDataSource(source); }
    const QString& DataField() const { return m_link.FieldName(); }
    void SetDataField(const QString& name) { m_link.SetFieldName(name); }
    TField* Field() const { return m_link.Field(); }
    TFieldDataLink& DataLink() { return m_link; }
    bool ReadOnly() const { return m_link.ReadOnly(); }
    void SetReadOnly(bool readOnly) { m_link.SetReadOnly(readOnly); }

    // The buffered row shown (1-based); 0, the default, follows the current row; -1 shows none.
    int Record() const { return m_record; }
    void SetRecord(int recNo);

    // The bytes the image shows (of its row's field); empty without them.
    QByteArray Bytes() const;
    // Where the bytes of a row whose field is null come from (a list that leaves the blobs out and
    // reads one by its key when it is shown); none by default. The source may set the message
    // shown in the picture's place: Refresh clears it first.
    using TBytesSource = std::function<QByteArray(int recNo)>;
    void SetBytesSource(TBytesSource source);

    // Stores the file's bytes in the field of the current row, as they are (the dataset put in
    // edit first; the field is marked changed), and shows them. Raises, storing nothing, when
    // the file cannot be read, holds neither a bitmap nor a JPEG image, or the field cannot be
    // changed.
    void LoadFromFile(const QString& fileName);

    // Shows the field again.
    void Refresh();

private:
    TFieldDataLink m_link;
    int m_record = 0;
    TBytesSource m_source;
};

}  // namespace tavro::ui
