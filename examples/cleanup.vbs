' Removes old log files.
Dim fso, folder, file
Set fso = CreateObject("Scripting.FileSystemObject")
Set folder = fso.GetFolder("C:\logs")
For Each file In folder.Files
  If DateDiff("d", file.DateLastModified, Now) > 30 Then file.Delete
Next
