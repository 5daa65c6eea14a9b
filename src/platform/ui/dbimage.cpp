#include "platform/ui/dbimage.h"

#include "platform/core/exceptions.h"
#include "platform/ui/dialogs.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace tavro::ui {

QImage DecodePicture(const QByteArray& bytes)
{
    const char* format = nullptr;
    if (bytes.startsWith("BM"))
        format = "BMP";
    else if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8 &&
             static_cast<unsigned char>(bytes[2]) == 0xFF)
        format = "JPEG";
    if (!format)
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}

// ----- TImage

TImage::TImage(QWidget* owner) : QWidget(owner)
{
    setMinimumSize(16, 16);
}

void TImage::SetPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void TImage::SetMessage(const QString& message)
{
    m_message = message;
    update();
}

void TImage::SetStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void TImage::SetProportional(bool proportional)
{
    m_proportional = proportional;
    update();
}

QRect TImage::PictureRect() const
{
    if (m_picture.isNull())
        return QRect();
    QSize size = m_picture.size();
    if (m_stretch)
        size = m_proportional ? size.scaled(contentsRect().size(), Qt::KeepAspectRatio) : contentsRect().size();
    QRect r(QPoint(0, 0), size);
    r.moveCenter(contentsRect().center());
    return r;
}

void TImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull()) {
        if (!m_message.isEmpty()) {
            QPainter painter(this);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(contentsRect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, m_message);
        }
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), m_picture);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && OnClick)
        guard(this, [&] { OnClick(this); });
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnDblClick)
        guard(this, [&] { OnDblClick(this); });
}

void TImage::SetEditorMenu(bool enabled)
{
    if (!enabled) {
        delete m_menu;
        m_menu = nullptr;
        return;
    }
    if (m_menu)
        return;
    m_menu = new QMenu(this);
    QAction* copiar = m_menu->addAction(QStringLiteral("Copiar"));
    copiar->setObjectName(QStringLiteral("Copiar"));
    on(copiar, &QAction::triggered, this, [this](bool) { CopyToClipboard(); });
    QAction* salvar = m_menu->addAction(QStringLiteral("Salvar..."));
    salvar->setObjectName(QStringLiteral("Salvar"));
    on(salvar, &QAction::triggered, this, [this](bool) { askSave(); });
}

void TImage::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_menu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    for (QAction* a : m_menu->actions())
        a->setEnabled(!m_picture.isNull());
    m_menu->popup(event->globalPos());
}

void TImage::CopyToClipboard() const
{
    if (!m_picture.isNull())
        QGuiApplication::clipboard()->setImage(m_picture);
}

void TImage::askSave()
{
    if (m_picture.isNull())
        return;
    const std::optional<QString> arquivo = Dialogs().saveFile(
        {QStringLiteral("Salvar Imagem"), QStringLiteral("JPEG (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp"), QString()});
    if (arquivo && !arquivo->isEmpty())
        SaveToFile(*arquivo);
}

void TImage::SaveToFile(const QString& fileName) const
{
    if (m_picture.isNull())
        throw Exception(QStringLiteral("Não há imagem a gravar em %1.").arg(fileName));
    QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "jpg";
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível gravar a imagem %1: %2").arg(fileName, file.errorString()));
    QImageWriter writer(&file, format);
    if (!writer.write(m_picture) || !file.flush())
        throw Exception(QStringLiteral("Não foi possível gravar a imagem %1: %2").arg(fileName, writer.errorString()));
}

// ----- TDBImage

TDBImage::TDBImage(QWidget* owner) : TImage(owner), m_link(this)
{
    m_link.OnDataChange = [this] { Refresh(); };
    m_link.OnActiveChange = [this] { Refresh(); };
}

void TDBImage::SetRecord(int recNo)
{
    m_record = recNo;
    Refresh();
}

QByteArray TDBImage::Bytes() const
{
    TField* field = Field();
    if (!field || m_record < 0)
        return QByteArray();
    TDataSet* ds = field->DataSet();
    if (m_record == 0) {
        if (!field->IsNull())
            return field->Value().toByteArray();
        // A stored row's, shown or edited; a row being inserted has none stored.
        const bool stored = ds->State() == dsBrowse || ds->State() == dsEdit;
        return m_source && ds->Active() && !ds->IsEmpty() && stored ? m_source(ds->RecNo()) : QByteArray();
    }
    if (m_record > ds->BufferedRows())
        return QByteArray();
    if (ds->RowIsNull(m_record, field->Index()))
        return m_source ? m_source(m_record) : QByteArray();
    return ds->RowValue(m_record, field->Index()).toByteArray();
}

void TDBImage::SetBytesSource(TBytesSource source)
{
    m_source = std::move(source);
    Refresh();
}

void TDBImage::Refresh()
{
    SetMessage(QString());
    SetPicture(DecodePicture(Bytes()));
}

void TDBImage::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    const QImage picture = DecodePicture(bytes);
    if (picture.isNull())
        throw Exception(
            QStringLiteral("O arquivo %1 não é uma imagem Bitmap ou JPEG válida.").arg(QFileInfo(fileName).fileName()));
    if (!Field())
        throw Exception(QStringLiteral("A imagem %1 não está ligada a um campo.").arg(objectName()));
    if (!m_link.CanModify())
        throw Exception(QStringLiteral("O campo %1 não pode ser alterado.").arg(DataField()));
    m_link.Write([&](TField* field) {
        auto* blob = dynamic_cast<TBlobField*>(field);
        if (!blob)
            throw Exception(QStringLiteral("O campo %1 não é um campo de imagem.").arg(DataField()));
        blob->SetAsBytes(bytes);
        blob->SetModified(true);
    });
    SetMessage(QString());
    SetPicture(picture);
}

}  // namespace tavro::ui
