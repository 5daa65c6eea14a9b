-- The demo staff's portraits, signatures and digital files: the demo employee (900002) with a
-- portrait, a signature bitmap, a PDF and two pictures; the demo third party (900060) with a
-- portrait and two pictures on its "Fotos" tab. The files are keyed by the entity's code and seen
-- from every staff row of the entity. Pictures are a few hundred bytes, written here in base64.

UPDATE tavro_rh.funcionario
   SET nome_arquivo_foto = 'ana_paula.jpg',
       foto = decode(
    '/9j/4AAQSkZJRgABAQEAYABgAAD/2wBDAAoHBwgHBgoICAgLCgoLDhgQDg0NDh0VFhEYIx8lJCIfIiEmKzcvJik0KSEiMEExNDk7' ||
    'Pj4+JS5ESUM8SDc9Pjv/2wBDAQoLCw4NDhwQEBw7KCIoOzs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7' ||
    'Ozs7Ozs7Ozv/wAARCABAADADASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUF' ||
    'BAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVW' ||
    'V1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi' ||
    '4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAEC' ||
    'AxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVm' ||
    'Z2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq' ||
    '8vP09fb3+Pn6/9oADAMBAAIRAxEAPwD0Oiioby6isrOa6mOI4ULt9BXQYE1FeerZa34xZry5uvslkxPlR8kY9l4z9TQ1lrfg5lvL' ||
    'a6+12SkebHyBj3XnH1Fc31mN7HT9Wla56FRUNpdRXtnDdQnMcyB1+hqauk5grG8XRvL4WvljzuCBjj0DAn9Aa2aR0WRGR1DKwwQe' ||
    'hFJq6sNOzuUbaKOG1iiix5aIFXHoBxRcxRzWssUoBjdCrZ9COaWC0ktI1gXMkScRnPKr2Bz1x60T2kl3G0DZjifiQ55Ze4GOmfWv' ||
    'M9jPmtY9L20LXuVPCMbxeFrFZM7ihYZ9CxI/QitmkRFjRURQqqMADoBS16aVlY81u7uNkkSGJ5ZGCoilmY9AB1Neeat8QL6a4ZNM' ||
    'C28KnCuyhnb354FdV4xkaPwpfMpwSqr+BdQf0NeTV0UoJq7MptrQ3f8AhNfEP/QQ/wDIMf8A8TR/wmviH/oIf+QY/wD4msKit+SP' ||
    'Yi7Ov0n4gX0NwqamFuIWOGdVCuvvxwa9DjkSaJJY2DI6hlYdCD0NeG16z4OkaTwpYsxyQrL+AdgP0FYVYJK6Lg29BvjX/kUr3/tn' ||
    '/wCjFryivXvFNpJe+G72CIFnKBgB1O0hsfpXkNXR+EU9wooorYgK9X8Ff8ilZf8AbT/0Y1eUV694XtJLLw3ZQSgq4QsQeo3Etj9a' ||
    'xrfCXDc//9k='
    , 'base64')
 WHERE codigo_funcionario IN (900021, 900022) AND foto IS NULL;

UPDATE tavro_rh.funcionario
   SET assinatura = decode(
    'Qk1eAQAAAAAAAD4AAAAoAAAAYAAAABgAAAABAAEAAAAAACABAADEDgAAxA4AAAIAAAACAAAA////AAAAAAAAAAAAAAAAAAAAAAAA' ||
    'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAYAAAAAAAAAAAAAAAYAAAAAAAAAAAAAAAMAAAA' ||
    'AAAAAAAAAAAOADwAA4AAH4AAAAAGAf8AD+AAf+AAAAADh8OAHHAB4HgD4AAB/wHAODgHgB///gAA+ADAYBwPAAf8H4AAAADgwA/8' ||
    'AAAAAeAAAABzgAPwAAAAAHAAAAA/AAAAAAAAADgAAAAOAAAAAAAAABgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA' ||
    'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA='
    , 'base64')
 WHERE codigo_funcionario IN (900021, 900022) AND assinatura IS NULL;

UPDATE tavro_rh.funcionario
   SET nome_arquivo_foto = 'joao_carlos.jpg',
       foto = (SELECT f.foto FROM tavro_rh.funcionario f WHERE f.codigo_funcionario = 900021)
 WHERE codigo_funcionario = 900061 AND foto IS NULL;

INSERT INTO tavro_rh.funcionario_arquivo (id_funcionario_arquivo, id_funcionario, descricao, arquivo, data_criacao)
VALUES (900021, 900002, 'contrato_trabalho.pdf', convert_to(
            '%PDF-1.4' || chr(10) ||
            '1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj' || chr(10) ||
            '2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj' || chr(10) ||
            '3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R' ||
            ' /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >> endobj' || chr(10) ||
            '4 0 obj << /Length 63 >> stream' || chr(10) ||
            'BT /F1 14 Tf 72 770 Td (CONTRATO DE TRABALHO - ANA PAULA) Tj ET' || chr(10) ||
            'endstream endobj' || chr(10) ||
            'trailer << /Root 1 0 R >>' || chr(10) || '%%EOF' || chr(10), 'UTF8'),
        TIMESTAMP '2024-02-05 09:12:00'),
       (900022, 900002, 'curral_recepcao.jpg', decode(
    '/9j/4AAQSkZJRgABAQEAYABgAAD/2wBDAAoHBwgHBgoICAgLCgoLDhgQDg0NDh0VFhEYIx8lJCIfIiEmKzcvJik0KSEiMEExNDk7' ||
    'Pj4+JS5ESUM8SDc9Pjv/2wBDAQoLCw4NDhwQEBw7KCIoOzs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7' ||
    'Ozs7Ozs7Ozv/wAARCAAwAEADASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUF' ||
    'BAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVW' ||
    'V1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi' ||
    '4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAEC' ||
    'AxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVm' ||
    'Z2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq' ||
    '8vP09fb3+Pn6/9oADAMBAAIRAxEAPwDqaKKK9o8YKKKKACiiigAooooA5m71Dz7i2k83d5T5ztxjke3tVv8Atkf8/H/jn/1qpXUc' ||
    'az24VFALcgDryKteRD/zyT/vkV8l7eotVJ/eetNUeSN0+vbuV9O1D7JbtH5uzL5xtz2HtRd6h59xbSebu8p8524xyPb2pthHG8DF' ||
    'kVju6kZ7Ci6jjWe3CooBbkAdeRS9rO3LzO3qbWpfWHo76/kXf7ZH/Px/45/9aqmnah9kt2j83Zl84257D2qx5EP/ADyT/vkVVsI4' ||
    '3gYsisd3UjPYU/b1G78z+8xiqPs5WTtp28x13qHn3FtJ5u7ynznbjHI9varf9sj/AJ+P/HP/AK1UrqONZ7cKigFuQB15FWvIh/55' ||
    'J/3yKPb1FqpP7wmqPJG6fXt3KM9pHFLCqlsO2Dk/Sp/7Oh/vP+Y/wq1RWNyXiqjSSZnWlpHPEWYsCGxwaJ7SOKWFVLYdsHJ+laNF' ||
    'Fyvrc+fm6dir/Z0P95/zH+FQWlpHPEWYsCGxwa0aKLkrFVOVq5nT2kcUsKqWw7YOT9Kn/s6H+8/5j/CrVFFweKqNJJn/2Q=='
    , 'base64'), TIMESTAMP '2024-02-06 14:30:00'),
       (900023, 900002, 'caminhao_frota.jpg', decode(
    '/9j/4AAQSkZJRgABAQEAYABgAAD/2wBDAAoHBwgHBgoICAgLCgoLDhgQDg0NDh0VFhEYIx8lJCIfIiEmKzcvJik0KSEiMEExNDk7' ||
    'Pj4+JS5ESUM8SDc9Pjv/2wBDAQoLCw4NDhwQEBw7KCIoOzs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7' ||
    'Ozs7Ozs7Ozv/wAARCAAwAEADASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUF' ||
    'BAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVW' ||
    'V1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi' ||
    '4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAEC' ||
    'AxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVm' ||
    'Z2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq' ||
    '8vP09fb3+Pn6/9oADAMBAAIRAxEAPwD0GiqOo6zYaT5f2648rzc7PkZs4xnoD6iqX/CY6B/z/wD/AJBk/wDiaxckt2bRoVZq8Ytr' ||
    '0Zt0Vif8JjoH/P8A/wDkGT/4mj/hMdA/5/8A/wAgyf8AxNHPHuV9Wr/yP7mbdFYn/CY6B/z/AP8A5Bk/+JrUs7y31C1S6tZPMhkz' ||
    'tbBGcHB4PPUU1JPZkTo1IK84teqJ6KKKZmcT8Rf+Yd/21/8AZK4qu1+Iv/MO/wC2v/slcVXHV+Nn1mXf7rH5/mwooorM7wrp9H8b' ||
    'f2RpcNj/AGf53lbvn87bnLE9Np9a5imHrXpZZShVrNTV9P1R4+cu2HXr+jO3/wCFj/8AUJ/8mP8A7Gup0bUv7X0qG+8ryfN3fJu3' ||
    'YwxHXA9K8er1PwZ/yKln/wAD/wDQ2r08bh6VKmnBW1PmIttl7UdGsNW8v7db+b5WdnzsuM4z0I9BXinxEWXSvF01laRyWdtHGnlB' ||
    'XcCQFclsknPzFhkcfLjqDXvNUr3RdK1GYTX2mWd1Iq7Q88CuwHXGSOnJ/OvJsr3sdCq1FHlUnb1OF+G2i2eteFftOq2LPIs7pHMz' ||
    'yAyoMHP3sHBLLkf3cdQa6z/hDtA/58P/ACNJ/wDFVrWtrbWVutvaW8VvCmdscSBFXJycAcdSalpOMexaxNZaKb+9mJ/wh2gf8+H/' ||
    'AJGk/wDiq4L4qaZBoVlp50u0aBJpH82dXkJBAG1ck4GcscdTt9jXrFV73T7LUYRDfWcF1Grbgk8YdQemcEdeT+dXB8jvHQidWpUV' ||
    'pyb9WePfC20XW9XvbfUbd7u2SAP5jO/7t9wAGQccgtweu3joa9isrK30+0S1tY/LhjztXJOMnJ5PPU1HY6Vp2mb/ALBYWtp5mN/k' ||
    'QrHuxnGcDnGT+dW6qVSUlZvQysf/2Q=='
    , 'base64'), TIMESTAMP '2024-02-06 14:31:00')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.funcionario_arquivo (id_funcionario_arquivo, id_funcionario, descricao, arquivo, data_criacao)
SELECT a.id_funcionario_arquivo + 40, 900060, n.descricao, a.arquivo, n.data_criacao
  FROM tavro_rh.funcionario_arquivo a
  JOIN (VALUES (900023, 'caminhao_placa.jpg', TIMESTAMP '2023-07-10 08:00:00'),
               (900022, 'carga_curral.jpg', TIMESTAMP '2023-07-10 08:01:00')) n (id, descricao, data_criacao)
    ON n.id = a.id_funcionario_arquivo
ON CONFLICT DO NOTHING;
SELECT setval('tavro_rh.sq_funcionario_arquivo', greatest(900063, (SELECT last_value FROM tavro_rh.sq_funcionario_arquivo)));
