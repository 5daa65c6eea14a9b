#pragma once
// The 44-digit bar code of a slip, its digitable line and its Interleaved 2 of 5 picture.

#include <QImage>
#include <QString>

class TgbCobCodBar {
public:
    QString Codigo;  // the 44 digits

    // "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE", computed from Codigo on every read.
    // Fails (EBoletoConversao) when a position that enters a field check digit is not a digit.
    QString LinhaDigitavel() const;
    // A new picture of the bars, 50 pixels high (1 pixel narrow, 3 wide); "Erro" written on an
    // empty picture when Codigo is not all digits.
    QImage Imagem() const;
    // Bar and space widths ("0" narrow, "1" wide) from the first bar, or "Erro".
    QString GetPadraoBarras() const;
};
